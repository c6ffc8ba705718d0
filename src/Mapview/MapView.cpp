#include "Mapview/MapView.h"

#include "Map/Geometry.h"
#include "Map/MapPainter.h"
#include "Platform/Controls.h"
#include "Platform/Numbers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

using Map::TLabelKind;
using Map::TLabelRef;
using Map::TPlacedLabel;

namespace {

// The pixels a leader figure may touch: the MCS arc bulges past its points, so the figure's
// bounds grow by the arc's reach; the inverting pen is two pixels wide at most.
QRect FigureBounds(const Map::TFigurePoints& points, TLabelKind kind)
{
    QRect bounds;
    for (const Platform::TPoint& point : points)
        bounds |= QRect(point.x, point.y, 1, 1);
    const int margin = kind == TLabelKind::lkMcs ? Map::BaseRadius / 2 : 2;
    return bounds.adjusted(-margin, -margin, margin, margin);
}

} // namespace

TMapView::TMapView(QWidget* parent, int left, int top, Editing::TMapDocument& document)
    : QWidget(parent)
    , FDocument(document)
    , FFont(Map::DefaultMapFont())
    , FPicture(Map::PictureWidth, Map::PictureHeight, QImage::Format_RGB32)
    , FCanvas(FPicture)
{
    setGeometry(left, top, Map::PictureWidth, Map::PictureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FPicture.fill(Qt::white);
    connect(&FDocument, &Editing::TMapDocument::Changed, this, [this](Editing::TChanges what) {
        // The notes are not on the map.
        if (what != Editing::chNotes)
            Redraw();
    });
    connect(&FDocument, &Editing::TMapDocument::LabelMoved, this, &TMapView::LabelMoved);
}

void TMapView::SetMapFont(const QFont& font)
{
    FFont = font;
    Redraw();
}

void TMapView::Redraw()
{
    FDrag.reset();
    FPicture.fill(Qt::white);
    FLabels.clear();
    FCentre = QRect();
    const Document::TDocumentData& document = FDocument.Data();
    if (document.Plasmid.Length() > 0) {
        Map::PaintPicture(FCanvas, document, FFont);
        FLabels = Map::PlaceLabels(document, FFont);
        // Centred on the window's outer size, as the painted map centres it.
        FCentre = Map::CentreLabelBounds(document, FFont, window()->frameGeometry().size());
    }
    update();
}

int TMapView::SlotOf(TLabelRef label) const
{
    const int sites = static_cast<int>(FDocument.Data().Sites.size());
    switch (label.Kind) {
    case TLabelKind::lkSite:
        return label.Index;
    case TLabelKind::lkMcs:
        return sites;
    case TLabelKind::lkGene:
        break;
    }
    return sites + (FDocument.Data().Mcs ? 1 : 0) + label.Index;
}

std::optional<TLabelRef> TMapView::LabelAt(QPoint point) const
{
    // The last label drawn lies on top.
    for (auto label = FLabels.rbegin(); label != FLabels.rend(); ++label)
        if (label->Bounds.contains(point))
            return label->Ref;
    return std::nullopt;
}

void TMapView::InvertLeaderFigure(const TPlacedLabel& label)
{
    const auto figure = Map::LeaderFigure(FDocument.Data(), label.Ref, label.Bounds);
    if (!figure)
        return;
    const bool mcs = label.Ref.Kind == TLabelKind::lkMcs;
    Map::DrawFeatureLine(FCanvas, Map::TLineMode::lmDraw, *figure, mcs ? Map::TLineKind::lkMcs : Map::TLineKind::lkSite,
                         FDocument.Linear());
    update(FigureBounds(*figure, label.Ref.Kind));
}

void TMapView::LabelMoved(TLabelRef label)
{
    const int slot = SlotOf(label);
    // Another label moved while one is held, by Undo say: the drag ends and the map is drawn
    // afresh, the held label's figure with it.
    if (FDrag && FDrag->Slot != slot) {
        Redraw();
        return;
    }
    TPlacedLabel& placed = FLabels.at(static_cast<std::size_t>(slot));
    const bool dropped = FDrag.has_value();
    FDrag.reset();
    // A dragged label's figure went at the press; any other still has its old one.
    if (!dropped)
        InvertLeaderFigure(placed);
    update(placed.Bounds);
    placed = Map::PlaceLabel(FDocument.Data(), FFont, label);
    InvertLeaderFigure(placed);
    update(placed.Bounds);
}

void TMapView::PaintLabels(QPainter& painter, const QRect& area, std::size_t first, std::size_t last) const
{
    const Document::TDocumentData& document = FDocument.Data();
    for (std::size_t i = first; i < last; ++i)
        if (FLabels[i].Bounds.intersects(area))
            Map::DrawLabel(painter, document, FFont, FLabels[i]);
}

QImage TMapView::LabelLayer(std::size_t first, std::size_t last, bool transparent) const
{
    QImage layer = transparent ? QImage(FPicture.size(), QImage::Format_ARGB32_Premultiplied) : FPicture.copy();
    if (transparent)
        layer.fill(Qt::transparent);
    QPainter painter(&layer);
    if (!transparent && FCentre.isValid())
        Map::DrawCentre(painter, FDocument.Data(), FFont, FCentre);
    PaintLabels(painter, layer.rect(), first, last);
    return layer;
}

void TMapView::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    painter.setClipRect(area);
    if (FDrag) {
        const auto slot = static_cast<std::size_t>(FDrag->Slot);
        painter.drawImage(area, FDrag->Below, area);
        PaintLabels(painter, area, slot, slot + 1);
        painter.drawImage(area, FDrag->Above, area);
        return;
    }
    painter.drawImage(area, FPicture, area);
    if (FCentre.intersects(area))
        Map::DrawCentre(painter, FDocument.Data(), FFont, FCentre);
    PaintLabels(painter, area, 0, FLabels.size());
}

void TMapView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Another button pressed while a label is held belongs to the drag under way.
    if (FDrag)
        return;
    const QPoint at = event->position().toPoint();
    const std::optional<TLabelRef> label = LabelAt(at);
    if (!label)
        return;
    const int slot = SlotOf(*label);
    const TPlacedLabel& placed = FLabels.at(static_cast<std::size_t>(slot));
    InvertLeaderFigure(placed);
    const auto index = static_cast<std::size_t>(slot);
    FDrag = TDrag{slot, at, placed.Bounds.topLeft(), LabelLayer(0, index, false),
                  LabelLayer(index + 1, FLabels.size(), true)};
}

void TMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!FDrag) {
        ShowHintAt(at);
        return;
    }
    TPlacedLabel& placed = FLabels.at(static_cast<std::size_t>(FDrag->Slot));
    update(placed.Bounds);
    placed.Bounds.moveTopLeft(FDrag->StartCorner + (at - FDrag->PressPos));
    update(placed.Bounds);
}

void TMapView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!FDrag)
        return;
    const TPlacedLabel& placed = FLabels.at(static_cast<std::size_t>(FDrag->Slot));
    QPoint corner = placed.Bounds.topLeft();
    // Gene label places are kept in the main window's client coordinates.
    if (placed.Ref.Kind == TLabelKind::lkGene)
        corner.ry() += Map::PictureTop;
    FDocument.MoveLabel(placed.Ref, {Platform::Wrap16(corner.x()), Platform::Wrap16(corner.y())});
}

void TMapView::leaveEvent(QEvent* event)
{
    FHint.clear();
    QWidget::leaveEvent(event);
}

void TMapView::ShowHintAt(QPoint point)
{
    const std::optional<TLabelRef> label = LabelAt(point);
    QString hint = label ? Map::LabelHint(FDocument.Data(), *label) : QString();
    if (hint.isEmpty())
        hint = Platform::EffectiveHint(this);
    if (hint == FHint)
        return;
    FHint = hint;
    emit HintChanged(hint);
}
