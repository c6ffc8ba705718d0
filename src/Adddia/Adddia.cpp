#include "Adddia/Adddia.h"

TAddDialog* AddDialog = nullptr;

TAddDialog::TAddDialog()
    : TForm(QStringLiteral("Insert fragment"), 235, 137, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
{
}
