/*
 * Links the drawing code to the dialogs that hold the current plasmid and its labels. The scale is
 * read from the dialog on each call, so a changed length or map kind takes effect at once. The
 * label lists supply the figures to redraw.
 */
#include "Mapdraw/Mapdraw.h"

#include "Drawform/Drawform.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mcsdia/Mcsdia.h"
#include "Paradia/Paradia.h"
#include "Sitedia/Sitedia.h"

namespace Mapdraw {

Platform::TCanvas& MapCanvas() { return PlasmidForm->Image1->Canvas(); }

Map::TMapScale CurrentScale() { return {ParaDialog->RetLength(), ParaDialog->IsLinear()}; }

TPoint CircPoint(int position, int offset) { return CurrentScale().Circ(position, offset); }

TPoint LinPoint(int position, int offset) { return CurrentScale().Lin(position, offset); }

TPoint MapPoint(int position, int offset) { return CurrentScale().At(position, offset); }

// Meant for a picture that was just cleared: the figures invert pixels, so drawing over existing
// ones would erase them.
void RedrawSiteLines()
{
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        FeatureLabelOf(SiteDialog->LstSite->Object(i))->DrawLine(MapCanvas(), Map::TLineMode::lmDraw);
}

void RedrawMcsLines()
{
    // Only the first entry is drawn, and an empty list draws nothing.
    if (MCSDialog->LstSite->Count() > 0)
        FeatureLabelOf(MCSDialog->LstSite->Object(0))->DrawLine(MapCanvas(), Map::TLineMode::lmDraw);
}

} // namespace Mapdraw
