#include "Platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace Platform {

namespace {

// "*.pla" is a pattern, not a name: the dialog then starts in the current folder, its file types
// showing what the pattern would.
QString StartName(const TFileRequest& request)
{
    return request.StartName.contains(u'*') ? QString() : request.StartName;
}

// A dialog of file types, whose default extension follows the type chosen in it, so that a
// name typed without one gets it, and the overwrite question is asked of the name that is written.
std::optional<TFileChoice> ChooseTypedFile(const TFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.Title, StartName(request));
    const bool save = request.Kind == TFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    dialog.selectNameFilter(request.Filter);
    dialog.setDefaultSuffix(ExtensionOfFilter(request.Filter));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(ExtensionOfFilter(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TFileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

std::optional<TFileChoice> RealChooser(const TFileRequest& request)
{
    if (!request.Filters.isEmpty())
        return ChooseTypedFile(request);
    const QString filter = QStringLiteral("Plasmid maps (*.pla);;All files (*)");
    const QString start = StartName(request);
    const QString chosen = request.Kind == TFileDialogKind::Open
        ? QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"), start, filter)
        : QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"), start, filter,
                                       nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return std::nullopt;
    return TFileChoice{chosen, QString()};
}

TFileChooser& Chooser()
{
    static TFileChooser chooser = RealChooser;
    return chooser;
}

} // namespace

TFileChooser SetFileChooser(TFileChooser chooser)
{
    TFileChooser previous = Chooser();
    Chooser() = chooser ? std::move(chooser) : TFileChooser(RealChooser);
    return previous;
}

QString ExtensionOfFilter(const QString& filter)
{
    static const QRegularExpression onePattern(QStringLiteral("\\(\\*\\.([^*.() ]+)\\)$"));
    return onePattern.match(filter).captured(1);
}

TFileDialog::TFileDialog(TFileDialogKind kind, QString defaultExt, QString fileName)
    : FileName(std::move(fileName))
    , DefaultExt(std::move(defaultExt))
    , FKind(kind)
{
}

bool TFileDialog::Execute()
{
    const std::optional<TFileChoice> chosen = Chooser()({FKind, FileName, Title, Filters, Filter});
    if (!chosen)
        return false;
    QString name = chosen->Name;
    const QString ext = Filters.isEmpty() ? DefaultExt : ExtensionOfFilter(chosen->Filter);
    if (!ext.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += u'.' + ext;
    FileName = name;
    Filter = chosen->Filter;
    return true;
}

} // namespace Platform
