#include "Platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace Platform {

namespace {

std::optional<QString> RealChooser(TFileDialogKind kind, const QString& startName)
{
    const QString filter = QStringLiteral("Plasmid maps (*.pla);;All files (*)");
    // "*.pla" is a pattern, not a name: start in the current folder with the filter instead.
    const QString start = startName.contains(u'*') ? QString() : startName;
    const QString chosen = kind == TFileDialogKind::Open
        ? QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"), start, filter)
        : QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"), start, filter,
                                       nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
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

TFileDialog::TFileDialog(TFileDialogKind kind, QString defaultExt, QString fileName)
    : FileName(std::move(fileName))
    , DefaultExt(std::move(defaultExt))
    , FKind(kind)
{
}

bool TFileDialog::Execute()
{
    std::optional<QString> chosen = Chooser()(FKind, FileName);
    if (!chosen)
        return false;
    QString name = *chosen;
    if (!DefaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += u'.' + DefaultExt;
    FileName = name;
    return true;
}

} // namespace Platform
