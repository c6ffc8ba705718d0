#include "Mcsdia/Mcsdia.h"

#include "Drawform/Drawform.h"
#include "Document/FragmentEdits.h"
#include "Map/DefaultPlaces.h"
#include "Map/LeaderFigures.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Platform/Numbers.h"
#include "Tmcs/Tmcs.h"

#include <QCheckBox>
#include <QLabel>
#include <QStringList>

TMCSDialog* MCSDialog = nullptr;

using Mapdraw::TFeaturePoint;
using Map::TLineMode;
using Platform::TPoint;

namespace {

const QString McsEntry = QStringLiteral("MCS");
const QString AllValues = QStringLiteral("Must supply all values");
const QString IntegersOnly = QStringLiteral("Must supply integer values only!");
const QString NoNegatives = QStringLiteral("No negative values allowed");
const QString BeyondLength = QStringLiteral("Start or End exceeds plasmidlength");

// The MCS as the dialog found it when it was shown, for Undo All. Names are kept from the last
// entry down to entry 1.
struct TMcsSnapshot {
    QStringList Names;
    QString Caption;
    bool ShowStartEnd = false;
    std::int16_t StartPos = 0;
    std::int16_t EndPos = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
};

TMcsSnapshot McsSnapshot;



void Report(const QString& text) { Platform::MessageBox(text, Platform::ErrorCaption); }

Platform::TCanvas& Canvas() { return Mapdraw::MapCanvas(); }

} // namespace

TMCSDialog::TMCSDialog()
    : TForm(QStringLiteral("Multiple cloning site"), 327, 354, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , LstSite(new Platform::TListBox(this, 20, 12, 193, 233, true))
    , BtnDelete(new Platform::TButton(this, QStringLiteral("&Delete"), 237, 12, 70, 30))
    , BtnOk(new Platform::TButton(this, QStringLiteral("&OK"), 236, 140, 70, 30))
    , BtnCancel(new Platform::TButton(this, QStringLiteral("&Undo All"), 236, 176, 70, 30))
    , BtnHelp(new Platform::TButton(this, QStringLiteral("&Help"), 236, 216, 70, 30))
    , Label3(Platform::MakeLabel(this, QStringLiteral("Site"), 16, 260))
    , EdtName(new Platform::TEdit(this, 64, 256, 109, 21))
    , Label1(Platform::MakeLabel(this, QStringLiteral("Start"), 16, 292))
    , EdtStart(new Platform::TEdit(this, 64, 288, 109, 21))
    , Label2(Platform::MakeLabel(this, QStringLiteral("End"), 16, 324))
    , EdtEnd(new Platform::TEdit(this, 64, 320, 109, 21))
    , ChkShow(new QCheckBox(QStringLiteral("&Show start/end"), this))
{
    LstSite->SetItemHeight(14);
    LstSite->OnClick = [this] { LstSiteClick(); };
    ChkShow->setGeometry(196, 300, 125, 41);

    EdtName->OnKeyDown = [this](int key) { EdtNameKeyDown(key); };
    EdtStart->OnKeyDown = [this](int key) { EdtStartKeyDown(key); };
    EdtEnd->OnKeyDown = [this](int key) { EdtEndKeyDown(key); };
    // toggled, not clicked: a state set by code runs the handler as a click does.
    connect(ChkShow, &QCheckBox::toggled, this, &TMCSDialog::ChkStartEndClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TMCSDialog::BtnDeleteClick);
    connect(BtnOk, &QPushButton::clicked, this, &TMCSDialog::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TMCSDialog::BtnCancelClick);
    connect(BtnHelp, &QPushButton::clicked, this, &TMCSDialog::BtnHelpClick);
}

TMcsSite* TMCSDialog::Mcs() const { return LstSite->Count() > 0 ? LstSite->ObjectAs<TMcsSite>(0) : nullptr; }

void TMCSDialog::MCSDialogShow()
{
    McsSnapshot.Names.clear();
    Tag = LstSite->Count();
    const TMcsSite* mcs = Mcs();
    if (!mcs)
        return;
    McsSnapshot.Caption = McsEntry;
    McsSnapshot.ShowStartEnd = mcs->ShowStartEnd();
    McsSnapshot.StartPos = mcs->StartPos();
    McsSnapshot.EndPos = mcs->EndPos();
    McsSnapshot.Top = Platform::Wrap16(mcs->y() - Map::PictureTop);
    McsSnapshot.Left = Platform::Wrap16(mcs->x());
    for (int i = LstSite->Count() - 1; i >= 1; --i)
        McsSnapshot.Names.append(LstSite->Text(i));
}

void TMCSDialog::MCSDialogHide() { McsSnapshot.Names.clear(); }

void TMCSDialog::LstSiteClick()
{
    const int i = LstSite->ItemIndex();
    if (i == LstSite->Tag) {
        LstSite->Tag = -1;
        LstSite->SetSelected(i, false);
        return;
    }
    if (i == 0) {
        const TMcsSite* mcs = Mcs();
        ChkShow->setChecked(mcs->ShowStartEnd());
        EdtName->SetText(QString());
        EdtStart->SetText(QString::number(mcs->StartPos()));
        EdtEnd->SetText(QString::number(mcs->EndPos()));
        EdtStart->setFocus();
    } else {
        EdtName->SetText(LstSite->Text(i));
        EdtName->setFocus();
    }
    LstSite->Tag = i;
}

void TMCSDialog::EdtNameKeyDown(int key) { EdtEnter(key); }

void TMCSDialog::EdtStartKeyDown(int key) { EdtEnter(key); }

void TMCSDialog::EdtEndKeyDown(int key) { EdtEnter(key); }

void TMCSDialog::EdtEnter(int key)
{
    if (key != Platform::VK_RETURN)
        return;

    if (ParaDialog->RetLength() != 0 && !EdtName->Text().isEmpty()) {
        if (LstSite->Count() == 0) {
            if (EdtCheck()) {
                CreateMcs(*Platform::ReadIntField(EdtStart->Text()), *Platform::ReadIntField(EdtEnd->Text()),
                          ChkShow->isChecked(), McsEntry, std::nullopt);
                LstSite->AddObject(EdtName->Text());
                UpdateMcsSize();
            }
        } else {
            const int focused = LstSite->ItemIndex();
            if (LstSite->selectedItems().isEmpty() || focused < 0)
                LstSite->AddObject(EdtName->Text());
            else
                LstSite->SetText(focused, EdtName->Text());
            UpdateMcsSize();
        }
    }

    if (LstSite->Count() > 0 && LstSite->Tag == 0)
        ApplyStartEnd();
}

void TMCSDialog::ApplyStartEnd()
{
    if (!EdtCheck()) {
        LstSite->SetSelected(0, true);
        return;
    }
    TMcsSite* mcs = Mcs();
    mcs->DrawLine(Canvas(), TLineMode::lmErase);
    mcs->SetStartPos(*Platform::ReadIntField(EdtStart->Text()));
    mcs->SetEndPos(*Platform::ReadIntField(EdtEnd->Text()));
    mcs->SetShowStartEnd(ChkShow->isChecked());
    if (mcs->ShowStartEnd())
        mcs->SetBoxCaption(McsEntry + mcs->StartEndText());
    McsPoints(mcs);
    mcs->UpdateAnchors();
    mcs->DrawLine(Canvas(), TLineMode::lmDraw);
    EdtName->SetText(QString());
}

bool TMCSDialog::EdtCheck()
{
    const bool noMcs = LstSite->Count() == 0;
    if (noMcs && (EdtName->Text().isEmpty() || EdtStart->Text().isEmpty() || EdtEnd->Text().isEmpty())) {
        Report(AllValues);
        return false;
    }
    // Names of an existing MCS need no further check.
    if (!noMcs && LstSite->Tag != 0)
        return true;
    // Moving the MCS needs both ends: with one missing there is nothing to move it to.
    if (EdtStart->Text().isEmpty() || EdtEnd->Text().isEmpty()) {
        Report(AllValues);
        return false;
    }

    const auto start = Platform::ReadIntField(EdtStart->Text());
    const auto end = Platform::ReadIntField(EdtEnd->Text());
    const auto length = Platform::ReadIntField(ParaDialog->PlasmidLength->Text());
    if (!start || !end || !length) {
        Report(IntegersOnly);
        return false;
    }
    bool valid = true;
    if (*start < 0 || *end < 0) {
        Report(NoNegatives);
        valid = false;
    }
    if (*start > *length || *end > *length) {
        Report(BeyondLength);
        valid = false;
    }
    return valid;
}

TMcsSite* TMCSDialog::CreateMcs(std::int16_t start, std::int16_t end, bool showStartEnd, const QString& caption,
                                std::optional<TPoint> place)
{
    auto* mcs = new TMcsSite(PlasmidForm->Client);
    mcs->SetStartPos(start);
    mcs->SetEndPos(end);
    mcs->SetShowStartEnd(showStartEnd);
    McsPoints(mcs);
    if (place)
        mcs->SetPoint(TFeaturePoint::fpLabelPos, *place);
    mcs->SetMcsCaption(caption);
    mcs->SetupLabel(mcs);
    mcs->DrawLine(Canvas(), TLineMode::lmDraw);
    LstSite->AddObject(McsEntry, mcs);
    return mcs;
}

void TMCSDialog::McsPoints(TMcsSite* mcs)
{
    const Map::TMapScale scale = Mapdraw::CurrentScale();
    // Without a plasmid there are no map points to take.
    if (scale.Length == 0)
        return;
    const TPoint place = Map::DefaultMcsBoxPlace(scale.Length, mcs->StartPos(), mcs->EndPos());
    mcs->SetPoint(TFeaturePoint::fpLabelPos, place);
    mcs->SetPoint(TFeaturePoint::fpLabelCentre, place);
    const Map::TFigurePoints figure = Map::McsFigure(scale, mcs->StartPos(), mcs->EndPos(), place);
    mcs->SetPoint(TFeaturePoint::fpStartBase, figure[0]);
    mcs->SetPoint(TFeaturePoint::fpStartOuter, figure[1]);
    mcs->SetPoint(TFeaturePoint::fpEndBase, figure[2]);
    mcs->SetPoint(TFeaturePoint::fpEndOuter, figure[3]);
    mcs->SetPoint(TFeaturePoint::fpMidOuter, figure[5]);
}

void TMCSDialog::UpdateMcsSize()
{
    TMcsSite* mcs = Mcs();
    QStringList names;
    for (int i = 1; i < LstSite->Count(); ++i)
        names.append(LstSite->Text(i));
    QLabel* label = mcs->NamesLabel();
    label->setText(names.join(u'\n'));
    label->adjustSize();

    const TPoint place = mcs->GetPoint(TFeaturePoint::fpLabelPos);
    mcs->setGeometry(place.x, place.y + Map::PictureTop, mcs->LabelWidth(), mcs->LabelHeight());
    // The stored centre is still the old one, so this erases the figure as it was drawn.
    mcs->DrawLine(Canvas(), TLineMode::lmErase);
    mcs->UpdateAnchors();
    mcs->DrawLine(Canvas(), TLineMode::lmDraw);
}

void TMCSDialog::LstSiteClear()
{
    TMcsSite* mcs = Mcs();
    mcs->DrawLine(Canvas(), TLineMode::lmErase);
    delete mcs;
    LstSite->Clear();
}

void TMCSDialog::ChkStartEndClick()
{
    TMcsSite* mcs = Mcs();
    if (!mcs)
        return;
    const bool show = ChkShow->isChecked();
    mcs->SetBoxCaption(show ? McsEntry + mcs->StartEndText() : McsEntry);
    mcs->SetShowStartEnd(show);
    UpdateMcsSize();
}

void TMCSDialog::BtnDeleteClick()
{
    if (LstSite->Count() > 0 && LstSite->Selected(0)) {
        LstSiteClear();
    } else {
        for (int i = LstSite->Count() - 1; i >= 1; --i)
            if (LstSite->Selected(i))
                LstSite->Delete(i);
    }
    if (LstSite->Count() > 1)
        UpdateMcsSize();
    else if (LstSite->Count() == 1)
        LstSiteClear();
    LstSite->Tag = -1;
    EdtName->SetText(QString());
}

void TMCSDialog::BtnOkClick() { Close(); }

void TMCSDialog::BtnCancelClick()
{
    if (LstSite->Count() > 0)
        LstSiteClear();
    if (Tag > 0) {
        EdtStart->SetText(QString::number(McsSnapshot.StartPos));
        EdtEnd->SetText(QString::number(McsSnapshot.EndPos));
        // The list is empty yet, so the check box's handler leaves the MCS alone.
        ChkShow->setChecked(McsSnapshot.ShowStartEnd);
        CreateMcs(McsSnapshot.StartPos, McsSnapshot.EndPos, McsSnapshot.ShowStartEnd, McsSnapshot.Caption,
                  TPoint{McsSnapshot.Left, McsSnapshot.Top});
        for (auto name = McsSnapshot.Names.crbegin(); name != McsSnapshot.Names.crend(); ++name)
            LstSite->AddObject(*name);
        UpdateMcsSize();
    }
    Close();
}

void TMCSDialog::BtnHelpClick() { Platform::HelpContext(8); }

void TMCSDialog::ReCalcPoints()
{
    TMcsSite* mcs = Mcs();
    if (!mcs)
        return;
    mcs->DrawLine(Canvas(), TLineMode::lmErase);
    McsPoints(mcs);
    mcs->UpdateAnchors();
    mcs->DrawLine(Canvas(), TLineMode::lmDraw);
}

void TMCSDialog::DeleteAll()
{
    if (LstSite->Count() > 0)
        LstSiteClear();
}

void TMCSDialog::ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind)
{
    TMcsSite* mcs = Mcs();
    if (!mcs)
        return;
    const Document::TSpan span{mcs->StartPos(), mcs->EndPos()};
    std::optional<Document::TSpan> moved;
    if (kind == 1) {
        moved = Document::McsAfterInsert(span, a, b);
    } else if (kind == 0) {
        moved = Document::McsAfterDelete(span, a, b);
        if (!moved) {
            LstSiteClear();
            return;
        }
    } else {
        return;
    }
    const std::int16_t s = Platform::Wrap16(moved->Start);
    const std::int16_t e = Platform::Wrap16(moved->End);
    mcs->SetStartPos(s);
    mcs->SetEndPos(e);
    if (mcs->ShowStartEnd())
        mcs->SetBoxCaption(McsEntry + mcs->StartEndText());
    McsPoints(mcs);
    mcs->UpdateAnchors();
    mcs->DrawLine(Canvas(), TLineMode::lmDraw);
}
