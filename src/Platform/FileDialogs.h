#pragma once
// The file dialogs of the main window. They keep a file name between runs of the dialog, as the
// program's current file name lives in the save dialog. Tests replace the chooser, so that an
// open or save dialog answers at once.

#include <QString>
#include <functional>
#include <optional>

namespace Platform {

enum class TFileDialogKind { Open, Save };

// Given the kind and the name the dialog starts with, the name chosen or nothing when cancelled.
using TFileChooser = std::function<std::optional<QString>(TFileDialogKind kind, const QString& startName)>;

TFileChooser SetFileChooser(TFileChooser chooser);

class TFileDialog {
public:
    TFileDialog(TFileDialogKind kind, QString defaultExt, QString fileName);

    // Runs the dialog; on a choice FileName becomes the chosen name, with DefaultExt added when the
    // name has no extension.
    bool Execute();

    QString FileName;
    QString DefaultExt;

private:
    TFileDialogKind FKind;
};

} // namespace Platform
