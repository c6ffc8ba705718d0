#pragma once
// The genes: each gene is a TGeneObj, at once its data and its name label on the map, kept as the
// object of an entry of the genes dialog's list. The dialog also owns the full redraw of the map.

#include "Document/Document.h"
#include "Map/Geometry.h"
#include "Platform/Canvas.h"
#include "Platform/Controls.h"

#include <QLabel>
#include <QPoint>
#include <cstdint>

class TPictureComboBox;

// A gene's label is a white, borderless label on the main window's client area, above the map
// picture, showing the gene name centred in the map font. Dragging it moves it on the current kind
// of map only: each kind keeps its own place.
class TGeneObj : public QLabel {
    Q_OBJECT
public:
    explicit TGeneObj(QWidget* parent);

    std::int16_t StartPos = 0;
    std::int16_t EndPos = 0;
    // Label places, in client coordinates of the main window, one pair for each kind of map.
    std::int16_t CircLeft = 0;
    std::int16_t CircTop = 0;
    std::int16_t LinLeft = 0;
    std::int16_t LinTop = 0;
    std::int16_t Style = 0;     // 0..8
    std::int16_t Thickness = 0; // 0..3
    std::int16_t HalfWidth = 0;
    // Circular shape points, computed when the gene is made, edited, read or shifted.
    Platform::TPoint EndPoint;
    Platform::TPoint HeadOuter;
    Platform::TPoint HeadInner;
    Platform::TPoint BaseOuter;
    Platform::TPoint BaseInner;
    Platform::TPoint StartOuter;
    Platform::TPoint StartInner;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Drawn as the painted map draws a gene label, so the screen and every output agree, white
    // background included (see Mapdraw/FeatureLabel.h on why no label has Qt fill its background).
    void paintEvent(QPaintEvent* event) override;
};

class TGeneDialog : public Platform::TForm {
    Q_OBJECT
public:
    TGeneDialog();

    // The gene list: entry text = gene name, entry object = its TGeneObj.
    Platform::TListBox* GeneBox;
    QLabel* Label3;
    Platform::TEdit* eGeneName;
    QLabel* Label1;
    Platform::TEdit* eGeneStart;
    QLabel* Label2;
    Platform::TEdit* eGeneEnd;
    QLabel* Label4;
    TPictureComboBox* cbGenePatt; // style, item i is style i
    QLabel* Label5;
    TPictureComboBox* cbGeneThick; // thickness, item i is thickness i
    Platform::TButton* bAddGene;
    Platform::TButton* bNewGene;
    Platform::TButton* bDelGene;
    Platform::TButton* bCancGene; // Done
    Platform::TButton* bHelpGene;

    int GeneCount() const { return GeneBox->Count(); }
    TGeneObj* Gene(int index) const { return GeneBox->ObjectAs<TGeneObj>(index); }

    // The two picture lists, "1".."9" and "0".."3".
    void Init();
    // The lowest selected entry of the gene list, -1 when none is selected.
    int SelGene() const;
    // Loads gene `index` into the fields; -1 empties them and shows style "1", thickness "1".
    // Never counts as a change of the lists.
    void DspGenPar(int index);
    // Name of 1..30 characters, start and end whole numbers within 0..length, end other than
    // start. Invalid fields are refused silently.
    bool ChkGenPar() const;
    // The fields into the gene: name, style, thickness, positions, half width and shape points.
    // The label stays where it is.
    void CalcGene(TGeneObj* gene);
    // The label's look: white, no border, the name centred in the map font, as wide as the name
    // and twice the font's point size high.
    void PanelPars(TGeneObj* gene);
    // Default label places: 50 pixels inside the circle and 50 above the line, at the middle.
    void AddGenePanel(TGeneObj* gene);

    // Genes after a fragment edit; the length field already holds the new length. Every gene label
    // goes back to its default places.
    // length base pairs inserted at start: ends at or after start move up.
    void AddBit(std::int16_t start, std::int16_t length);
    // start..end cut out: genes inside it go, genes reaching its end or beyond move down.
    void CutBit(std::int16_t start, std::int16_t end);

    void GeneBoxClick();
    void bAddGeneClick();
    void bNewGeneClick();
    void bDelGeneClick();
    // A change of style or thickness, and Enter in a field, apply the fields to the selected gene.
    void Updatetoo();
    void eGeneEndKeyDown(int key);
    void bCancGeneClick();
    void bHelpGeneClick();

    // The full redraw: nothing when no plasmid is defined; otherwise the centre label, the backbone,
    // every gene from the last to the first, then every site and MCS figure.
    void DrawGene();
    void ClearScreen();
    // The redraw of each kind of map: the gene labels to their places for that kind, then the picture.
    void DrwRndGene();
    void DrwLinGene();
    // The map picture alone, without touching a label: backbone, genes, site and MCS figures.
    void DrawMapBitmap();
    void DrawCircularPicture();
    void DrawLinearPicture();
    // Every gene shape, from the last gene of the list to the first.
    void DrawGenes(Platform::TCanvas& canvas, const Map::TMapScale& scale);
    void UpdCirPlate(TGeneObj* gene);
    void UpdLinPlate(TGeneObj* gene);

    // HalfWidth and the circular shape points for the current length.
    void LoCalcGene(TGeneObj* gene);

    // A press on a gene label: the label follows the mouse while the button is held, and its place
    // at the release is stored for the current kind of map.
    void GeneMouseDown(TGeneObj* sender, QPoint globalPressPos);

protected:
    void FormActivate() override;
};

extern TGeneDialog* GeneDialog;

// The gene that a gene object holds, as the map draws it.
Document::TGene GeneData(const TGeneObj* gene);
