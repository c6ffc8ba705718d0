#include "Adddia/Adddia.h"

#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Paradia/Paradia.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Platform/Numbers.h"
#include "Sitedia/Sitedia.h"
#include "Tmcs/Tmcs.h"
#include "Trst/Trst.h"

#include <QLabel>
#include <algorithm>

TAddDialog* AddDialog = nullptr;

namespace {

constexpr int MaxPosition = 32767;

// The highest position any feature takes after inserting length base pairs at start.
int HighestPositionAfterInsert(int start, int length)
{
    int highest = 0;
    auto consider = [&highest](int position) { highest = std::max(highest, position); };
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i) {
        const int location = SiteDialog->LstSite->ObjectAs<TRstSite>(i)->GetLocation();
        consider(location > start ? location + length : location);
    }
    if (MCSDialog->LstSite->Count() > 0) {
        const auto* mcs = MCSDialog->LstSite->ObjectAs<TMcsSite>(0);
        const int s = mcs->StartPos();
        const int e = mcs->EndPos();
        consider(s >= start ? s + length : s);
        consider(s >= start || e >= start ? e + length : e);
    }
    for (int i = 0; i < GeneDialog->GeneCount(); ++i) {
        const TGeneObj* gene = GeneDialog->Gene(i);
        consider(gene->StartPos >= start ? gene->StartPos + length : gene->StartPos);
        consider(gene->EndPos >= start ? gene->EndPos + length : gene->EndPos);
    }
    return highest;
}

} // namespace

std::optional<QString> InsertRefusal(int plasmidLength, int start, int length)
{
    if (start < 0 || length < 0)
        return QStringLiteral("No negative values allowed");
    if (plasmidLength <= 0)
        return QStringLiteral("Invalid plasmid length.");
    if (start > plasmidLength)
        return QStringLiteral("Start exceeds plasmidlength");
    if (length > MaxPosition - plasmidLength || HighestPositionAfterInsert(start, length) > MaxPosition)
        return QStringLiteral("Invalid plasmid length.");
    return std::nullopt;
}

TAddDialog::TAddDialog()
    : TForm(QStringLiteral("Insert fragment"), 235, 137, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
    // The captions take the width of their text, which the designed widths cut off in this font.
    , Label1(Platform::MakeLabel(this, QStringLiteral("Start"), 8, 25))
    , Label2(Platform::MakeLabel(this, QStringLiteral("Length"), 4, 61))
    , Edit1(new Platform::TEdit(this, 56, 20, 85, 20))
    , Edit2(new Platform::TEdit(this, 56, 60, 85, 20))
    , Button2(new Platform::TButton(this, QStringLiteral("&Insert"), 151, 12, 70, 30))
    , Button1(new Platform::TButton(this, QStringLiteral("&Cancel"), 151, 52, 70, 30))
    , Button4(new Platform::TButton(this, QStringLiteral("&Help"), 151, 98, 70, 30))
{
    connect(Button2, &QPushButton::clicked, this, &TAddDialog::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TAddDialog::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TAddDialog::Button4Click);
}

void TAddDialog::Button2Click()
{
    // A number of any size is weighed by its value, so one too large for a position is refused for
    // what it is; only text that is no number closes the dialog unasked.
    const auto startValue = Platform::ReadInt32Clamped(Edit1->Text());
    const auto lengthValue = Platform::ReadInt32Clamped(Edit2->Text());
    if (!startValue || !lengthValue) {
        Close();
        return;
    }
    if (const auto refusal = InsertRefusal(ParaDialog->RetLength(), *startValue, *lengthValue)) {
        Platform::MessageBox(*refusal, Platform::ErrorCaption);
        return;
    }
    // What passed lies within 0..32767.
    const auto start = static_cast<std::int16_t>(*startValue);
    const auto length = static_cast<std::int16_t>(*lengthValue);
    // The new length comes first: the features compute their points from it while they move.
    ParaDialog->PlasmidLength->SetText(QString::number(ParaDialog->RetLength() + length));
    SiteDialog->ModifyLength(start, length, 1);
    MCSDialog->ModifyLength(start, length, 1);
    GeneDialog->AddBit(start, length);
    GeneDialog->DrawGene();
    Close();
}

void TAddDialog::Button1Click() { Close(); }

void TAddDialog::Button4Click() { Platform::HelpContext(10); }
