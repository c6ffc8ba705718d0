#include "Mcsdia/Mcsdia.h"

TMCSDialog* MCSDialog = nullptr;

TMCSDialog::TMCSDialog()
    : TForm(QStringLiteral("Multiple cloning site"), 327, 354, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , LstSite(new Platform::TListBox(this, 20, 12, 193, 233, true))
{
}

void TMCSDialog::ReCalcPoints() {}

void TMCSDialog::DeleteAll() {}

void TMCSDialog::ModifyLength(std::int16_t, std::int16_t, std::uint8_t) {}
