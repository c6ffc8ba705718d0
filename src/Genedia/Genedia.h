#pragma once
// The genes: each gene is a TGeneObj, at once its data and its name label on the map, kept as the
// object of an entry of the genes dialog's list. The dialog also owns the full redraw of the map.

#include "Platform/Canvas.h"
#include "Platform/Controls.h"

#include <QLabel>
#include <cstdint>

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
};

class TGeneDialog : public Platform::TForm {
    Q_OBJECT
public:
    TGeneDialog();

    Platform::TListBox* GeneBox;

    int GeneCount() const { return GeneBox->Count(); }
    TGeneObj* Gene(int index) const { return GeneBox->ObjectAs<TGeneObj>(index); }

    // The full redraw: nothing when no plasmid is defined; otherwise the centre label, the backbone,
    // every gene from the last to the first, then every site and MCS figure.
    void DrawGene();
    void ClearScreen();
    void DrwRndGene();
    void DrwLinGene();
    void UpdCirPlate(TGeneObj* gene);
    void UpdLinPlate(TGeneObj* gene);

    // Gene shapes on the map canvas, drawn by the redraw right after the gene's label is placed.
    void LoCalcGene(TGeneObj* gene);
    void ArrGenDraw(TGeneObj* gene);
    void BlnGenDraw(TGeneObj* gene);
    void LinArrDraw(TGeneObj* gene);
    void LinBoxDraw(TGeneObj* gene);

    void GeneMouseDown(TGeneObj* sender, QPoint globalPressPos);
};

extern TGeneDialog* GeneDialog;
