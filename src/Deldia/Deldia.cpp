/*
 * Defines the dialog's global pointer, null at first, and its caption, size and font.
 */
#include "Deldia/Deldia.h"

TDeleteDialog* DeleteDialog = nullptr;

TDeleteDialog::TDeleteDialog()
    : TForm(QStringLiteral("Delete fragment"), 240, 135, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
{
}
