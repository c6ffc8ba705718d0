#pragma once
// Ending the program. Exit ends it at once with exit code 0; tests replace the terminator so that
// the request can be seen without ending the test run.

#include <functional>

namespace Platform {

void Terminate(int exitCode);

using TTerminator = std::function<void(int exitCode)>;
TTerminator SetTerminator(TTerminator terminator);

} // namespace Platform
