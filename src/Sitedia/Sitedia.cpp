#include "Sitedia/Sitedia.h"

#include "Document/FragmentEdits.h"
#include "Drawform/Drawform.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Platform/Numbers.h"
#include "Trst/Trst.h"

#include <QCheckBox>
#include <QLabel>

TSiteDialog* SiteDialog = nullptr;

using Mapdraw::MapCanvas;
using Mapdraw::TFeaturePoint;
using Map::TLineMode;

namespace {

constexpr int HelpContextSites = 7;
constexpr int ListItemHeight = 14;


// Puts the backbone end of the site's line at the site's location on the current map.
void PlaceSiteAnchors(TRstSite* site)
{
    site->SetPoint(TFeaturePoint::fpSiteBase, SiteBasePoint(site->GetLocation()));
    site->SetPoint(TFeaturePoint::fpSiteOuter, SiteOuterPoint(site->GetLocation()));
}

} // namespace

TSiteDialog::TSiteDialog()
    : TForm(QStringLiteral("Restriction sites"), 328, 331, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , LblSite(Platform::MakeLabel(this, QStringLiteral("Site name"), 16, 260))
    , LblLocation(Platform::MakeLabel(this, QStringLiteral("Location"), 16, 292))
    , LstSite(new Platform::TListBox(this, 20, 12, 193, 233, true))
    , BtnDelete(new Platform::TButton(this, QStringLiteral("&Delete"), 236, 48, 70, 30))
    , BtnAddSite(new Platform::TButton(this, QStringLiteral("&Add site"), 236, 12, 70, 30))
    , ChkLocation(new QCheckBox(QStringLiteral("Show location"), this))
    , EdtName(new Platform::TEdit(this, 92, 256, 109, 21))
    , EdtLocation(new Platform::TEdit(this, 92, 288, 109, 21))
    , BtnCancel(new Platform::TButton(this, QStringLiteral("&Undo All"), 236, 172, 70, 30))
    , BtnUpdate(new Platform::TButton(this, QStringLiteral("&OK"), 236, 136, 70, 30))
    , BtnHelp(new Platform::TButton(this, QStringLiteral("&Help"), 236, 216, 70, 30))
{
    // The captions size themselves to their text, so no font clips them.
    ChkLocation->setGeometry(212, 280, 109, 37);
    LstSite->SetItemHeight(ListItemHeight);

    setTabOrder(LstSite, BtnDelete);
    setTabOrder(BtnDelete, BtnAddSite);
    setTabOrder(BtnAddSite, ChkLocation);
    setTabOrder(ChkLocation, EdtName);
    setTabOrder(EdtName, EdtLocation);
    setTabOrder(EdtLocation, BtnCancel);
    setTabOrder(BtnCancel, BtnUpdate);
    setTabOrder(BtnUpdate, BtnHelp);

    LstSite->OnClick = [this] { LstSiteClick(); };
    EdtName->OnKeyDown = [this](int key) { EdtNameKeyDown(key); };
    EdtLocation->OnKeyDown = [this](int key) { EdtLocationKeyDown(key); };
    // Also when the state is set from code: loading an entry into the fields runs it.
    connect(ChkLocation, &QCheckBox::toggled, this, &TSiteDialog::ChkLocationClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TSiteDialog::BtnDeleteClick);
    connect(BtnAddSite, &QPushButton::clicked, this, &TSiteDialog::BtnAddSiteClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TSiteDialog::BtnCancelClick);
    connect(BtnUpdate, &QPushButton::clicked, this, &TSiteDialog::BtnUpdateClick);
    connect(BtnHelp, &QPushButton::clicked, this, &TSiteDialog::BtnHelpClick);
}

TRstSite* TSiteDialog::Site(int index) const { return LstSite->ObjectAs<TRstSite>(index); }

TRstSite* TSiteDialog::SelectedFocusedSite() const
{
    const int index = LstSite->ItemIndex();
    if (LstSite->Count() == 0 || index < 0 || !LstSite->Selected(index))
        return nullptr;
    return Site(index);
}

void TSiteDialog::RemoveEntry(int index)
{
    TRstSite* site = Site(index);
    site->DrawLine(MapCanvas(), TLineMode::lmErase);
    delete site;
    LstSite->Delete(index);
}

void TSiteDialog::SiteDialogShow()
{
    Snapshot.clear();
    Snapshot.reserve(static_cast<std::size_t>(LstSite->Count()));
    for (int i = 0; i < LstSite->Count(); ++i)
        Snapshot.push_back(SiteRecord(i));
    Tag = static_cast<int>(Snapshot.size());
}

void TSiteDialog::SiteDialogHide()
{
    Snapshot.clear();
    Tag = 0;
}

void TSiteDialog::LstSiteClick()
{
    const int index = LstSite->ItemIndex();
    if (index < 0)
        return;
    if (index == LstSite->Tag) {
        LstSite->Tag = -1;
        LstSite->SetSelected(index, false);
        return;
    }
    LstSite->Tag = index;
    TRstSite* site = Site(index);
    site->raise();
    EdtName->SetText(site->GetSiteName());
    EdtLocation->SetText(QString::number(site->GetLocation()));
    ChkLocation->setChecked(site->GetShowLocation());
    EdtName->setFocus();
}

bool TSiteDialog::EdtCheck()
{
    bool ok = true;
    if (EdtName->Text().isEmpty() || EdtLocation->Text().isEmpty()) {
        Platform::MessageBox(QStringLiteral("Must supply all values"), Platform::ErrorCaption);
        ok = false;
    }
    if (!EdtLocation->Text().isEmpty() && !Platform::ReadIntField(EdtLocation->Text())) {
        Platform::MessageBox(QStringLiteral("Must supply integer values only!"), Platform::ErrorCaption);
        ok = false;
    }
    return ok;
}

void TSiteDialog::LstSiteUpdate(TRstSite* label)
{
    label->SetShowLocation(ChkLocation->isChecked());
    // Every caller ran EdtCheck, so the field holds an integer.
    label->SetLocation(Platform::ReadIntField(EdtLocation->Text()).value());
    label->SetSiteName(EdtName->Text());
    PlaceSiteAnchors(label);
    label->SetupLabel();
    label->DrawLine(MapCanvas(), TLineMode::lmDraw);
}

void TSiteDialog::BtnAddSiteClick()
{
    if (LstSite->Count() > 0) {
        if (LstSite->ItemIndex() >= 0)
            LstSite->SetSelected(LstSite->ItemIndex(), false);
        LstSite->Tag = -1;
    }
    if (ParaDialog->RetLength() == 0)
        return;
    if (!EdtCheck())
        return;
    auto* site = new TRstSite(PlasmidForm->Client);
    site->SetPoint(TFeaturePoint::fpLabelPos, SiteDefaultPlace(Platform::ReadIntField(EdtLocation->Text()).value()));
    LstSiteUpdate(site);
    site->show();
    LstSite->AddObject(site->GetSiteName(), site);
}

void TSiteDialog::BtnDeleteClick()
{
    for (int i = LstSite->Count() - 1; i >= 0; --i)
        if (LstSite->Selected(i))
            RemoveEntry(i);
    EdtName->SetText(QString());
    EdtLocation->SetText(QString());
    ChkLocation->setChecked(false);
    LstSite->Tag = -1;
}

void TSiteDialog::EdtNameKeyDown(int key) { EdtEnter(key); }

void TSiteDialog::EdtLocationKeyDown(int key)
{
    EdtLocation->Tag = 1;
    EdtEnter(key);
}

void TSiteDialog::EdtEnter(int key)
{
    if (key == Platform::VK_RETURN) {
        TRstSite* site = SelectedFocusedSite();
        if (site && EdtCheck()) {
            site->DrawLine(MapCanvas(), TLineMode::lmErase);
            // Enter in the location field takes the label along to the new place of the site.
            if (EdtLocation->Tag == 1)
                site->SetPoint(TFeaturePoint::fpLabelPos,
                               SiteDefaultPlace(Platform::ReadIntField(EdtLocation->Text()).value()));
            LstSiteUpdate(site);
            const int index = LstSite->ItemIndex();
            LstSite->SetText(index, site->GetSiteName());
            LstSite->SetSelected(index, false);
            LstSite->Tag = -1;
            BtnAddSite->setFocus();
        }
    }
    EdtLocation->Tag = 0;
}

void TSiteDialog::ChkLocationClick()
{
    TRstSite* site = SelectedFocusedSite();
    // The fields are checked before anything changes, so a bad location leaves the site as it was.
    if (!site || !EdtCheck())
        return;
    site->DrawLine(MapCanvas(), TLineMode::lmErase);
    LstSiteUpdate(site);
    LstSite->SetText(LstSite->ItemIndex(), site->GetSiteName());
    EdtName->setFocus();
}

void TSiteDialog::BtnCancelClick()
{
    for (int i = LstSite->Count() - 1; i >= 0; --i)
        RemoveEntry(i);
    for (const Document::TPlaSite& record : Snapshot)
        AppendSite(record);
    Close();
}

Document::TPlaSite TSiteDialog::SiteRecord(int index) const
{
    const TRstSite* site = Site(index);
    return {.Name = site->GetSiteName(),
            .ShowLocation = site->GetShowLocation(),
            .Location = site->GetLocation(),
            .LabelX = Platform::Wrap16(site->x()),
            .LabelY = Platform::Wrap16(site->y() - Map::PictureTop)};
}

void TSiteDialog::AppendSite(const Document::TPlaSite& record)
{
    auto* site = new TRstSite(PlasmidForm->Client);
    site->SetShowLocation(record.ShowLocation);
    site->SetLocation(record.Location);
    site->SetSiteName(record.Name);
    site->SetPoint(TFeaturePoint::fpLabelPos, {record.LabelX, record.LabelY});
    PlaceSiteAnchors(site);
    site->SetupLabel();
    site->DrawLine(MapCanvas(), TLineMode::lmDraw);
    site->show();
    LstSite->AddObject(site->GetSiteName(), site);
}

void TSiteDialog::BtnUpdateClick() { Close(); }

void TSiteDialog::BtnHelpClick() { Platform::HelpContext(HelpContextSites); }

void TSiteDialog::ReCalcLines()
{
    for (int i = 0; i < LstSite->Count(); ++i) {
        TRstSite* site = Site(i);
        site->DrawLine(MapCanvas(), TLineMode::lmErase);
        const Platform::TPoint place = SiteDefaultPlace(site->GetLocation());
        site->SetPoint(TFeaturePoint::fpLabelPos, place);
        PlaceSiteAnchors(site);
        site->move(place.x, place.y + Map::PictureTop);
        site->UpdateAnchors();
        site->DrawLine(MapCanvas(), TLineMode::lmDraw);
    }
}

void TSiteDialog::DeleteAll()
{
    for (int i = LstSite->Count() - 1; i >= 0; --i)
        RemoveEntry(i);
}

void TSiteDialog::ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind)
{
    for (int i = LstSite->Count() - 1; i >= 0; --i) {
        TRstSite* site = Site(i);
        const std::int16_t location = site->GetLocation();
        std::int16_t moved = location;
        if (kind == 0) {
            const std::optional<int> kept = Document::SiteAfterDelete(location, a, b);
            if (!kept) {
                RemoveEntry(i);
                continue;
            }
            moved = Platform::Wrap16(*kept);
        } else if (kind == 1) {
            moved = Platform::Wrap16(Document::SiteAfterInsert(location, a, b));
        }
        if (moved != location) {
            site->SetLocation(moved);
            site->UpdateTexts();
        }
    }
    ReCalcLines();
}
