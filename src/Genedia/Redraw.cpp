/*
 * Paints the map picture and puts the gene labels in their places, for the circular or the linear
 * map as ParaDialog says. DrawGene is the full route: with a plasmid length other than 0 it closes
 * the parameter dialog, shows the panel, refreshes the labels and then paints. DrawMapBitmap
 * repaints the picture alone and leaves the labels as they are. Both end in the same two picture
 * methods, which wipe the shared canvas and build it up again from the backbone through the genes
 * to the lines of sites and MCS.
 */
#include "Drawform/Drawform.h"
#include "Map/GeneShapes.h"
#include "Map/GeneStrokes.h"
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
    TCanvas& canvas = Mapdraw::MapCanvas();
    const Map::TMapScale scale = Mapdraw::CurrentScale();
    canvas.Pen.Width = 1;
    Map::DrawBackboneArc(canvas, scale, 0, scale.Length, 0, Platform::clBlack, 1);
    DrawGenes(canvas, scale);
    // The wipe at the start took these lines away too, so they are drawn again here, after the
    // genes.
    Mapdraw::RedrawSiteLines();
    Mapdraw::RedrawMcsLines();
}

void TGeneDialog::DrawLinearPicture()
{
    ClearScreen();
    TCanvas& canvas = Mapdraw::MapCanvas();
    // ClearScreen leaves a white pen in pmWhite mode; without a new pen the bar would be drawn
    // white on white.
    canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
    canvas.MoveTo(Map::LinearLeft, Map::LinearBaseY);
    canvas.LineTo(Map::LinearLeft + Map::LinearWidth, Map::LinearBaseY);
    DrawGenes(canvas, Mapdraw::CurrentScale());
    Mapdraw::RedrawSiteLines();
    Mapdraw::RedrawMcsLines();
}

void TGeneDialog::DrawGenes(TCanvas& canvas, const Map::TMapScale& scale)
{
    // Walked backwards, so the first gene of the list is painted last and lies on top.
    for (int i = GeneCount() - 1; i >= 0; --i)
        Map::DrawGene(canvas, scale, GeneData(Gene(i)));
}

namespace {

// Font, place and hint are set together, so a label follows a changed font or position at the next
// refresh. A gene "abc" from 100 to 900 gets the hint " abc 100 -> 900".
void PlaceGeneLabel(TGeneObj* gene, int left, int top)
{
    gene->setFont(PlasmidForm->FontDialog1.Font);
    gene->move(left, top);
    Platform::SetHint(gene, QStringLiteral(" %1 %2 -> %3").arg(gene->Caption()).arg(gene->StartPos).arg(gene->EndPos));
}

} // namespace

void TGeneDialog::UpdCirPlate(TGeneObj* gene) { PlaceGeneLabel(gene, gene->CircLeft, gene->CircTop); }

void TGeneDialog::UpdLinPlate(TGeneObj* gene) { PlaceGeneLabel(gene, gene->LinLeft, gene->LinTop); }
