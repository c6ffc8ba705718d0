#pragma once
// The file dialogs of the main window. They keep a file name between runs of the dialog, as the
// program's current file name lives in the save dialog. Tests replace the chooser, so that an
// open or save dialog answers at once.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Platform {

enum class TFileDialogKind { Open, Save };

// What a dialog asks for: its kind, the name it starts with, and its file types ("SVG picture
// (*.svg)") with the one chosen first; no types: map files.
struct TFileRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    QString StartName;
    QString Title;
    QStringList Filters;
    QString Filter;
};

// The name chosen and the file type chosen with it.
struct TFileChoice {
    QString Name;
    QString Filter;
};

// The choice, or nothing when cancelled.
using TFileChooser = std::function<std::optional<TFileChoice>(const TFileRequest& request)>;

TFileChooser SetFileChooser(TFileChooser chooser);

// The one extension a file type names: "svg" for "SVG picture (*.svg)"; empty for another.
QString ExtensionOfFilter(const QString& filter);

class TFileDialog {
public:
    TFileDialog(TFileDialogKind kind, QString defaultExt, QString fileName);

    // Runs the dialog; on a choice FileName becomes the chosen name and Filter the chosen type. A
    // name without an extension gets the chosen type's one, or DefaultExt when no types are given.
    bool Execute();

    QString FileName;
    QString DefaultExt;
    // Empty: the dialog's own title, "Open" or "Save As".
    QString Title;
    QStringList Filters;
    QString Filter;

private:
    TFileDialogKind FKind;
};

} // namespace Platform
