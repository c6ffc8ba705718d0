#pragma once
// Questions the user answers with a button. They are shown through ExecModal, so a test answers
// one by clicking any of its buttons.

#include <QString>

namespace Platform {

// A box with the question, Yes (the default button) and No; true only for Yes. Escape and the
// title bar's close answer No.
bool AskYesNo(const QString& question, const QString& caption);

enum class TSaveAnswer { Save, Discard, Cancel };

// A box with the question, Save (the default button), Discard and Cancel. Escape and the title
// bar's close answer Cancel.
TSaveAnswer AskSaveDiscardCancel(const QString& question, const QString& caption);

} // namespace Platform
