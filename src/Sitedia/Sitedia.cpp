#include "Sitedia/Sitedia.h"

TSiteDialog* SiteDialog = nullptr;

TSiteDialog::TSiteDialog()
    : TForm(QStringLiteral("Restriction sites"), 328, 331, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , LstSite(new Platform::TListBox(this, 20, 12, 193, 233, true))
{
}

void TSiteDialog::ReCalcLines() {}

void TSiteDialog::DeleteAll() {}

void TSiteDialog::ModifyLength(std::int16_t, std::int16_t, std::uint8_t) {}
