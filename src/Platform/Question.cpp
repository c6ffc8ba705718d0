#include "Platform/Question.h"

#include "Platform/Modal.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

namespace {

// The button clicked, or none when the box was closed otherwise.
QMessageBox::StandardButton Ask(const QString& question, const QString& caption, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault, QMessageBox::StandardButton onEscape)
{
    QMessageBox box(QMessageBox::Question, caption, question, buttons, QApplication::activeWindow());
    box.setDefaultButton(byDefault);
    box.setEscapeButton(onEscape);
    ExecModal(box);
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

} // namespace

bool AskYesNo(const QString& question, const QString& caption)
{
    return Ask(question, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No)
        == QMessageBox::Yes;
}

TSaveAnswer AskSaveDiscardCancel(const QString& question, const QString& caption)
{
    switch (Ask(question, caption, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                QMessageBox::Cancel)) {
    case QMessageBox::Save:
        return TSaveAnswer::Save;
    case QMessageBox::Discard:
        return TSaveAnswer::Discard;
    default:
        return TSaveAnswer::Cancel;
    }
}

} // namespace Platform
