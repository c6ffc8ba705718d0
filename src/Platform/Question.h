#pragma once
// A question the user answers Yes or No. It is shown through ExecModal, so a test answers it by
// clicking one of its buttons.

#include <QString>

namespace Platform {

// A box with the question, Yes (the default button) and No; true only for Yes. Escape and the
// title bar's close answer No.
bool AskYesNo(const QString& question, const QString& caption);

} // namespace Platform
