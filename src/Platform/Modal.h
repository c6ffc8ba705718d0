#pragma once
// Every modal form of the program is shown through ExecModal, so that tests can answer it without
// a nested event loop: a test installs a runner that shows the form, works its controls and closes it.

#include <functional>

class QDialog;

namespace Platform {

using TModalRunner = std::function<int(QDialog& dialog)>;

// Shows the dialog modally and returns its result code (QDialog::exec by default).
int ExecModal(QDialog& dialog);

// Replaces the runner; returns the previous one. An empty function restores QDialog::exec.
TModalRunner SetModalRunner(TModalRunner runner);

} // namespace Platform
