#include "Platform/Question.h"

#include "Platform/Modal.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

bool AskYesNo(const QString& question, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    ExecModal(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

} // namespace Platform
