#include "Genedia/Genedia.h"

#include "Drawform/Drawform.h"
#include "Genedia/GeneDialogControls.h"
#include "Genedia/GenePictures.h"
#include "Map/DefaultPlaces.h"
#include "Map/GeneShapes.h"
#include "Map/Labels.h"
#include "Map/GeneStyles.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/DragMove.h"
#include "Platform/Help.h"
#include "Platform/Numbers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <optional>

TGeneDialog* GeneDialog = nullptr;

namespace {

constexpr int HelpContextGenes = 9;
constexpr int MaxNameLength = 30;
constexpr int GeneListItemHeight = 14;
constexpr int StyleItemHeight = 16;
constexpr int ThicknessItemHeight = 20;


// A position field's value when it is a whole number within 0..length.
std::optional<std::int16_t> ReadPosition(const QString& text, int length)
{
    const auto value = Platform::ReadIntField(text);
    if (!value || *value < 0 || *value > length)
        return std::nullopt;
    return value;
}

} // namespace

TGeneObj::TGeneObj(QWidget* parent)
    : QLabel(parent)
{
    // Names are shown as typed: a name such as "<b>" is text, not markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setMargin(0);
    setFrameStyle(QFrame::NoFrame);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Above the map picture and every label made before it.
    raise();
    show();
}

void TGeneObj::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Map::DrawCaption(painter, rect(), font(), text());
}

void TGeneObj::mousePressEvent(QMouseEvent* event)
{
    GeneDialog->GeneMouseDown(this, event->globalPosition().toPoint());
    event->accept();
}

TGeneDialog::TGeneDialog()
    : TForm(QStringLiteral("Genes"), 280, 320, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
    , GeneBox(new Platform::TListBox(this, 16, 8, 153, 185, false))
    , Label3(Platform::MakeLabel(this, QStringLiteral("Name"), 16, 224))
    , eGeneName(new Platform::TEdit(this, 56, 220, 85, 20))
    , Label1(Platform::MakeLabel(this, QStringLiteral("Start"), 16, 256))
    , eGeneStart(new Platform::TEdit(this, 56, 252, 85, 20))
    , Label2(Platform::MakeLabel(this, QStringLiteral("End"), 16, 288))
    , eGeneEnd(new Platform::TEdit(this, 56, 284, 85, 20))
    , Label4(Platform::MakeLabel(this, QStringLiteral("Style"), 148, 252))
    , cbGenePatt(new TPictureComboBox(this, 200, 248, 65, 22, StyleItemHeight))
    , Label5(Platform::MakeLabel(this, QStringLiteral("Thickness"), 148, 284))
    , cbGeneThick(new TPictureComboBox(this, 200, 280, 65, 26, ThicknessItemHeight))
    , bAddGene(new Platform::TButton(this, QStringLiteral("&Add gene"), 196, 8, 70, 30))
    , bNewGene(new Platform::TButton(this, QStringLiteral("&New gene"), 196, 48, 70, 30))
    , bDelGene(new Platform::TButton(this, QStringLiteral("&Delete"), 196, 84, 70, 30))
    , bCancGene(new Platform::TButton(this, QStringLiteral("&Done"), 196, 164, 70, 30))
    , bHelpGene(new Platform::TButton(this, QStringLiteral("&Help"), 196, 204, 70, 30))
{
    GeneBox->setFont(Platform::MakeFont(QStringLiteral("Arial"), 11, false));
    GeneBox->SetItemHeight(GeneListItemHeight);

    setTabOrder(GeneBox, eGeneName);
    setTabOrder(eGeneName, eGeneStart);
    setTabOrder(eGeneStart, eGeneEnd);
    setTabOrder(eGeneEnd, cbGenePatt);
    setTabOrder(cbGenePatt, cbGeneThick);
    setTabOrder(cbGeneThick, bAddGene);
    setTabOrder(bAddGene, bNewGene);
    setTabOrder(bNewGene, bDelGene);
    setTabOrder(bDelGene, bCancGene);
    setTabOrder(bCancGene, bHelpGene);

    GeneBox->OnClick = [this] { GeneBoxClick(); };
    for (Platform::TEdit* edit : {eGeneName, eGeneStart, eGeneEnd})
        edit->OnKeyDown = [this](int key) { eGeneEndKeyDown(key); };
    // Only a choice of the user counts as a change: DspGenPar sets the lists without one.
    connect(cbGenePatt, &QComboBox::activated, this, &TGeneDialog::Updatetoo);
    connect(cbGeneThick, &QComboBox::activated, this, &TGeneDialog::Updatetoo);
    connect(bAddGene, &QPushButton::clicked, this, &TGeneDialog::bAddGeneClick);
    connect(bNewGene, &QPushButton::clicked, this, &TGeneDialog::bNewGeneClick);
    connect(bDelGene, &QPushButton::clicked, this, &TGeneDialog::bDelGeneClick);
    connect(bCancGene, &QPushButton::clicked, this, &TGeneDialog::bCancGeneClick);
    connect(bHelpGene, &QPushButton::clicked, this, &TGeneDialog::bHelpGeneClick);

    // FormCreate
    Init();
    DspGenPar(-1);
}

void TGeneDialog::Init()
{
    for (int style = 0; style < Map::StyleCount; ++style)
        cbGenePatt->AddPicture(QString::number(style + 1), Genedia::StylePicture(style));
    for (int thickness = 0; thickness < Map::ThicknessCount; ++thickness)
        cbGeneThick->AddPicture(QString::number(thickness), Genedia::ThicknessPicture(thickness));
}

void TGeneDialog::FormActivate()
{
    DspGenPar(-1);
    GeneBox->SetItemIndex(-1);
}

int TGeneDialog::SelGene() const
{
    for (int i = 0; i < GeneBox->Count(); ++i)
        if (GeneBox->Selected(i))
            return i;
    return -1;
}

void TGeneDialog::DspGenPar(int index)
{
    if (index == -1) {
        eGeneName->SetText(QString());
        eGeneStart->SetText(QString());
        eGeneEnd->SetText(QString());
        cbGenePatt->setCurrentIndex(0);
        cbGeneThick->setCurrentIndex(1);
        return;
    }
    const TGeneObj* gene = Gene(index);
    eGeneName->SetText(gene->Caption());
    eGeneStart->SetText(QString::number(gene->StartPos));
    eGeneEnd->SetText(QString::number(gene->EndPos));
    cbGenePatt->setCurrentIndex(gene->Style);
    cbGeneThick->setCurrentIndex(gene->Thickness);
}

void TGeneDialog::GeneBoxClick() { DspGenPar(SelGene()); }

void TGeneDialog::bNewGeneClick()
{
    DspGenPar(-1);
    GeneBox->SetItemIndex(-1);
}

bool TGeneDialog::ChkGenPar() const
{
    const int length = ParaDialog->RetLength();
    const qsizetype nameLength = eGeneName->Text().length();
    const auto start = ReadPosition(eGeneStart->Text(), length);
    const auto end = ReadPosition(eGeneEnd->Text(), length);
    return nameLength >= 1 && nameLength <= MaxNameLength && start && end && *end != *start;
}

void TGeneDialog::bAddGeneClick()
{
    if (!ChkGenPar())
        return;
    auto* gene = new TGeneObj(PlasmidForm->Client);
    gene->SetCaption(eGeneName->Text());
    GeneBox->AddObject(gene->Caption(), gene);
    GeneBox->SetItemIndex(GeneBox->Count() - 1);
    CalcGene(gene);
    AddGenePanel(gene);
    PanelPars(gene);
    DrawGene();
}

void TGeneDialog::CalcGene(TGeneObj* gene)
{
    gene->SetCaption(eGeneName->Text());
    PanelPars(gene);
    const int index = GeneBox->IndexOfObject(gene);
    GeneBox->SetText(index, gene->Caption());
    GeneBox->SetItemIndex(index);
    gene->Style = static_cast<std::int16_t>(cbGenePatt->currentIndex());
    gene->Thickness = static_cast<std::int16_t>(cbGeneThick->currentIndex());
    gene->StartPos = Platform::ReadIntField(eGeneStart->Text()).value_or(0);
    gene->EndPos = Platform::ReadIntField(eGeneEnd->Text()).value_or(0);
    LoCalcGene(gene);
}

void TGeneDialog::LoCalcGene(TGeneObj* gene)
{
    const Map::TGeneShape shape = Map::CircularGeneShape(Mapdraw::CurrentScale(), GeneData(gene));
    gene->HalfWidth = static_cast<std::int16_t>(shape.HalfWidth);
    gene->EndPoint = shape.EndPoint;
    gene->HeadOuter = shape.HeadOuter;
    gene->HeadInner = shape.HeadInner;
    gene->BaseOuter = shape.BaseOuter;
    gene->BaseInner = shape.BaseInner;
    gene->StartOuter = shape.StartOuter;
    gene->StartInner = shape.StartInner;
}

Document::TGene GeneData(const TGeneObj* gene)
{
    return {gene->Caption(),
            gene->StartPos,
            gene->EndPos,
            gene->Style,
            gene->Thickness,
            {gene->CircLeft, gene->CircTop},
            {gene->LinLeft, gene->LinTop}};
}

void TGeneDialog::PanelPars(TGeneObj* gene)
{
    const QFont& font = PlasmidForm->FontDialog1.Font;
    gene->setFont(font);
    gene->resize(Mapdraw::MeasureText(gene->Caption()), 2 * Platform::PointSizeOf(font));
}

void TGeneDialog::AddGenePanel(TGeneObj* gene)
{
    const Map::TGeneLabelPlaces places =
        Map::DefaultGeneLabelPlaces(Mapdraw::CurrentScale().Length, gene->StartPos, gene->EndPos);
    gene->CircLeft = Platform::Wrap16(places.Circ.x);
    gene->CircTop = Platform::Wrap16(places.Circ.y);
    gene->LinLeft = Platform::Wrap16(places.Lin.x);
    gene->LinTop = Platform::Wrap16(places.Lin.y);
}

void TGeneDialog::bDelGeneClick()
{
    const int index = SelGene();
    if (index != -1) {
        delete Gene(index);
        GeneBox->Delete(index);
    }
    DspGenPar(-1);
    DrawGene();
}

void TGeneDialog::Updatetoo()
{
    const int index = GeneBox->ItemIndex();
    if (SelGene() != -1 && index >= 0 && ChkGenPar())
        CalcGene(Gene(index));
    DrawGene();
}

void TGeneDialog::eGeneEndKeyDown(int key)
{
    if (key == Platform::VK_RETURN)
        Updatetoo();
}

void TGeneDialog::bCancGeneClick() { Close(); }

void TGeneDialog::bHelpGeneClick() { Platform::HelpContext(HelpContextGenes); }

void TGeneDialog::GeneMouseDown(TGeneObj* sender, QPoint globalPressPos)
{
    // Gene labels have no leader line: the drop only stores the place for the current map kind.
    Platform::BeginDrag(sender, globalPressPos, [sender] {
        if (ParaDialog->IsLinear()) {
            sender->LinLeft = Platform::Wrap16(sender->x());
            sender->LinTop = Platform::Wrap16(sender->y());
        } else {
            sender->CircLeft = Platform::Wrap16(sender->x());
            sender->CircTop = Platform::Wrap16(sender->y());
        }
    });
}
