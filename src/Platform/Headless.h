#pragma once
// Command-line programs that measure or paint text without a display.

namespace Platform {

// Qt's offscreen platform unless one is named, and Qt's own notes about the environment (no
// runtime folder, fonts) kept off standard error: a script reads one line there, and only when the
// command failed. A fatal message still goes out, after the program's name. Call before the
// application object is made.
void PrepareHeadless(const char* program);

} // namespace Platform
