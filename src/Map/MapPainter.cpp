#include "Map/MapPainter.h"

#include "Map/GeneShapes.h"
#include "Map/GeneStrokes.h"
#include "Map/Labels.h"
#include "Map/LeaderFigures.h"
#include "Platform/Fonts.h"
#include "Platform/Numbers.h"
#include "Platform/RasterCanvas.h"

#include <QPainter>

namespace Map {

using Document::TDocumentData;

namespace {

// The point a leader line starts from: the label's centre, halves to the even neighbour.
TPoint CentreOf(TPoint place, QSize size)
{
    return {Platform::Wrap16(place.x + Platform::RoundHalfEven(size.width() / 2.0)),
            Platform::Wrap16(place.y + Platform::RoundHalfEven(size.height() / 2.0))};
}

QRect Bounds(TPoint place, QSize size) { return {QPoint(place.x, place.y), size}; }

} // namespace

std::vector<TMapLabel> MapLabels(const TDocumentData& document, const QFont& font, QSize windowOuterSize)
{
    using enum TMapLabel::TKind;
    std::vector<TMapLabel> labels;
    const QSize centreSize = CentreLabelSize(font, document.Plasmid);
    const QPoint centre = CentreLabelPlace(windowOuterSize, centreSize) - QPoint(0, PictureTop);
    labels.push_back({Centre, QRect(centre, centreSize), CentreText(document.Plasmid), {}});
    for (const Document::TSite& site : document.Sites)
        labels.push_back({Caption, Bounds(site.LabelPos, SiteLabelSize(font, site)), SiteCaption(site), {}});
    if (const auto& mcs = document.Mcs)
        labels.push_back({McsBox, Bounds(mcs->BoxPos, McsBoxSize(font, *mcs)), McsTitle(*mcs), mcs->Names});
    const bool linear = ScaleOf(document).Linear;
    for (const Document::TGene& gene : document.Genes) {
        // Gene label places are corners in the main window's client area, not in the picture.
        const TPoint place = linear ? gene.LinLabel : gene.CircLabel;
        labels.push_back({Caption, Bounds({place.x, place.y - PictureTop}, GeneLabelSize(font, gene)), gene.Name, {}});
    }
    return labels;
}

void DrawLabel(QPainter& painter, const TMapLabel& label, const QFont& font)
{
    switch (label.Kind) {
    case TMapLabel::TKind::Centre:
        DrawCentreLabel(painter, label.Bounds, font, label.Text);
        break;
    case TMapLabel::TKind::Caption:
        DrawCaption(painter, label.Bounds, font, label.Text);
        break;
    case TMapLabel::TKind::McsBox:
        DrawMcsBox(painter, label.Bounds, font, label.Text, label.Names);
        break;
    }
}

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
                        SiteFigure(scale, site.Location, CentreOf(site.LabelPos, SiteLabelSize(font, site))),
                        TLineKind::lkSite, scale.Linear);
    if (const auto& mcs = document.Mcs)
        DrawFeatureLine(canvas, TLineMode::lmDraw,
                        McsFigure(scale, mcs->Start, mcs->End, CentreOf(mcs->BoxPos, McsBoxSize(font, *mcs))),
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
    for (const TMapLabel& label : MapLabels(document, font, windowOuterSize))
        DrawLabel(painter, label, font);
    return picture;
}

void PlaceSitesAtDefaults(TDocumentData& document)
{
    const TMapScale scale = ScaleOf(document);
    for (Document::TSite& site : document.Sites)
        site.LabelPos = SiteDefaultPlace(scale, site.Location);
}

} // namespace Map
