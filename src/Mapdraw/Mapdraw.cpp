#include "Mapdraw/Mapdraw.h"

#include "Drawform/Drawform.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mcsdia/Mcsdia.h"
#include "Paradia/Paradia.h"
#include "Sitedia/Sitedia.h"

namespace Mapdraw {

Platform::TCanvas& MapCanvas() { return PlasmidForm->Image1->Canvas(); }

TPoint CircPoint(int position, int offset) { return CircPointFor(ParaDialog->RetLength(), position, offset); }

TPoint LinPoint(int position, int offset) { return LinPointFor(ParaDialog->RetLength(), position, offset); }

TPoint MapPoint(int position, int offset)
{
    return ParaDialog->IsLinear() ? LinPoint(position, offset) : CircPoint(position, offset);
}

void DrawBackboneArc(int fromPos, int toPos, int offset, Platform::TColor color, int penWidth)
{
    Platform::TCanvas& canvas = MapCanvas();
    canvas.Pen.Mode = Platform::TPenMode::pmCopy;
    canvas.Pen.Color = color;
    canvas.Pen.Width = penWidth;
    const TPoint a = CircPoint(fromPos, offset);
    const TPoint b = CircPoint(toPos, offset);
    const int r = BaseRadius + offset;
    // Counter-clockwise from toPos back to fromPos covers the positions fromPos..toPos.
    canvas.Arc(CentreX - r, CentreY - r, CentreX + r, CentreY + r, b.x, b.y, a.x, a.y);
}

void RedrawSiteLines()
{
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        FeatureLabelOf(SiteDialog->LstSite->Object(i))->DrawLine(MapCanvas(), TLineMode::lmDraw);
}

void RedrawMcsLines()
{
    if (MCSDialog->LstSite->Count() > 0)
        FeatureLabelOf(MCSDialog->LstSite->Object(0))->DrawLine(MapCanvas(), TLineMode::lmDraw);
}

} // namespace Mapdraw
