#include "Map/MapPainter.h"

#include "Map/GeneShapes.h"
#include "Map/GeneStrokes.h"
#include "Map/Labels.h"
#include "Map/LeaderFigures.h"
#include "Platform/Fonts.h"
#include "Platform/RasterCanvas.h"

#include <QPainter>

namespace Map {

using Document::TDocumentData;

namespace {

QRect Bounds(TPoint place, QSize size) { return {QPoint(place.x, place.y), size}; }

void PaintLabels(QPainter& painter, const TDocumentData& document, const QFont& font, QSize windowOuterSize)
{
    const TMapScale scale = ScaleOf(document);
    const QSize centreSize = CentreLabelSize(font, document.Plasmid);
    const QPoint centre = CentreLabelPlace(windowOuterSize, centreSize) - QPoint(0, PictureTop);
    DrawCentreLabel(painter, QRect(centre, centreSize), font, CentreText(document.Plasmid));
    for (const Document::TSite& site : document.Sites)
        DrawCaption(painter, Bounds(site.LabelPos, SiteLabelSize(font, site)), font, SiteCaption(site));
    if (const auto& mcs = document.Mcs)
        DrawMcsBox(painter, Bounds(mcs->BoxPos, McsBoxSize(font, *mcs)), font, McsTitle(*mcs), mcs->Names);
    for (const Document::TGene& gene : document.Genes) {
        // Gene label places are corners in the main window's client area, not in the picture.
        const TPoint place = scale.Linear ? gene.LinLabel : gene.CircLabel;
        DrawCaption(painter, Bounds({place.x, place.y - PictureTop}, GeneLabelSize(font, gene)), font, gene.Name);
    }
}

} // namespace

QFont DefaultMapFont() { return Platform::MakeFont(QStringLiteral("Arial"), 12, true); }

TMapScale ScaleOf(const TDocumentData& document)
{
    return {document.Plasmid.Length(), document.Plasmid.Linear};
}

void PaintPicture(Platform::TCanvas& canvas, const TDocumentData& document, const QFont& font)
{
    const TMapScale scale = ScaleOf(document);
    if (scale.Linear) {
        canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
        canvas.MoveTo(LinearLeft, LinearBaseY);
        canvas.LineTo(LinearLeft + LinearWidth, LinearBaseY);
    } else {
        DrawBackboneArc(canvas, scale, 0, scale.Length, 0, Platform::clBlack, 1);
    }
    for (auto gene = document.Genes.rbegin(); gene != document.Genes.rend(); ++gene)
        DrawGene(canvas, scale, *gene);
    for (const Document::TSite& site : document.Sites)
        DrawFeatureLine(canvas, TLineMode::lmDraw,
                        SiteFigure(scale, site.Location, LabelCentre(site.LabelPos, SiteLabelSize(font, site))),
                        TLineKind::lkSite, scale.Linear);
    if (const auto& mcs = document.Mcs)
        DrawFeatureLine(canvas, TLineMode::lmDraw,
                        McsFigure(scale, mcs->Start, mcs->End, LabelCentre(mcs->BoxPos, McsBoxSize(font, *mcs))),
                        TLineKind::lkMcs, scale.Linear);
}

QImage PaintMap(const TDocumentData& document, const QFont& font, QSize windowOuterSize)
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (document.Plasmid.Length() == 0)
        return picture;
    {
        Platform::TRasterCanvas canvas(picture);
        PaintPicture(canvas, document, font);
    }
    QPainter painter(&picture);
    PaintLabels(painter, document, font, windowOuterSize);
    return picture;
}

void PlaceSitesAtDefaults(TDocumentData& document)
{
    const TMapScale scale = ScaleOf(document);
    for (Document::TSite& site : document.Sites)
        if (site.Hold == Document::TLabelHold::Free)
            site.LabelPos = SiteDefaultPlace(scale, site.Location);
}

} // namespace Map
