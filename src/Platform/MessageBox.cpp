/*
 * Sends both message functions through one replaceable function, which starts as the real Qt box.
 */
#include "Platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

namespace {

void ShowRealBox(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

TMessageShower& Shower()
{
    // Built on first use, so callers do not depend on the initialisation order of other statics.
    static TMessageShower shower = ShowRealBox;
    return shower;
}

} // namespace

void MessageBox(const QString& text, const QString& caption) { Shower()(text, caption); }

void ShowError(const QString& text) { Shower()(text, QStringLiteral("Orbimap")); }

TMessageShower SetMessageShower(TMessageShower shower)
{
    // Copied before the slot is overwritten.
    TMessageShower previous = Shower();
    Shower() = shower ? std::move(shower) : TMessageShower(ShowRealBox);
    return previous;
}

} // namespace Platform
