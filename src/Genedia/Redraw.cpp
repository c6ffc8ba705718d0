#include "Drawform/Drawform.h"
#include "Genedia/GeneStyles.h"
#include "Genedia/Genedia.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"

#include <QFrame>

using Platform::TCanvas;

void TGeneDialog::DrawGene()
{
    if (ParaDialog->RetLength() == 0)
        return;
    ParaDialog->ParaDialogHide();
    PlasmidForm->ParaPanel->show();
    if (ParaDialog->IsLinear())
        DrwLinGene();
    else
        DrwRndGene();
}

void TGeneDialog::ClearScreen()
{
    TCanvas& canvas = Mapdraw::MapCanvas();
    canvas.Brush = {Platform::clWhite, Platform::TBrushStyle::bsSolid};
    canvas.Pen = {Platform::clWhite, 1, Platform::TPenMode::pmWhite};
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}

void TGeneDialog::DrwRndGene()
{
    if (ParaDialog->RetLength() == 0)
        return;
    for (int i = GeneCount() - 1; i >= 0; --i)
        UpdCirPlate(Gene(i));
    DrawCircularPicture();
}

void TGeneDialog::DrwLinGene()
{
    for (int i = GeneCount() - 1; i >= 0; --i)
        UpdLinPlate(Gene(i));
    DrawLinearPicture();
}

void TGeneDialog::DrawMapBitmap()
{
    if (ParaDialog->IsLinear())
        DrawLinearPicture();
    else
        DrawCircularPicture();
}

void TGeneDialog::DrawCircularPicture()
{
    ClearScreen();
    Mapdraw::MapCanvas().Pen.Width = 1;
    Mapdraw::DrawBackboneArc(0, ParaDialog->RetLength(), 0, Platform::clBlack, 1);
    // Walked backwards, so the first gene of the list is painted last and lies on top.
    for (int i = GeneCount() - 1; i >= 0; --i) {
        TGeneObj* gene = Gene(i);
        if (Genedia::IsArrowStyle(gene->Style))
            ArrGenDraw(gene);
        else
            BlnGenDraw(gene);
    }
    Mapdraw::RedrawSiteLines();
    Mapdraw::RedrawMcsLines();
}

void TGeneDialog::DrawLinearPicture()
{
    ClearScreen();
    TCanvas& canvas = Mapdraw::MapCanvas();
    canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
    canvas.MoveTo(Mapdraw::LinearLeft, Mapdraw::LinearBaseY);
    canvas.LineTo(Mapdraw::LinearLeft + Mapdraw::LinearWidth, Mapdraw::LinearBaseY);
    for (int i = GeneCount() - 1; i >= 0; --i) {
        TGeneObj* gene = Gene(i);
        if (Genedia::IsArrowStyle(gene->Style))
            LinArrDraw(gene);
        else
            LinBoxDraw(gene);
    }
    Mapdraw::RedrawSiteLines();
    Mapdraw::RedrawMcsLines();
}

namespace {

void PlaceGeneLabel(TGeneObj* gene, int left, int top)
{
    gene->setFont(PlasmidForm->FontDialog1.Font);
    gene->move(left, top);
    Platform::SetHint(gene, QStringLiteral(" %1 %2 -> %3").arg(gene->Caption()).arg(gene->StartPos).arg(gene->EndPos));
}

} // namespace

void TGeneDialog::UpdCirPlate(TGeneObj* gene) { PlaceGeneLabel(gene, gene->CircLeft, gene->CircTop); }

void TGeneDialog::UpdLinPlate(TGeneObj* gene) { PlaceGeneLabel(gene, gene->LinLeft, gene->LinTop); }
