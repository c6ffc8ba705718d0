#include "Mapdraw/FeatureLabel.h"

#include "Drawform/Drawform.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/DragMove.h"
#include "Platform/Numbers.h"

#include <QLabel>
#include <QWidget>

namespace Mapdraw {

using Platform::TCanvas;

void DrawFeatureLine(TCanvas& canvas, TLineMode mode, const TFigurePoints& points, TLineKind kind)
{
    canvas.Pen.Mode = Platform::TPenMode::pmNot;
    canvas.Pen.Color = mode == TLineMode::lmDraw ? Platform::clBlack : Platform::clWhite;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = Platform::TBrushStyle::bsClear;

    if (kind == TLineKind::lkSite) {
        canvas.Polyline(std::span(points.data(), 3));
        return;
    }

    const TPoint startBase = points[0];
    const TPoint startOuter = points[1];
    const TPoint endBase = points[2];
    const TPoint endOuter = points[3];
    const TPoint labelCentre = points[4];
    const TPoint midOuter = points[5];
    if (ParaDialog->IsLinear()) {
        const std::array<TPoint, 4> bracket{startBase, startOuter, endOuter, endBase};
        canvas.Polyline(bracket);
    } else {
        // The arc primitive runs counter-clockwise, so clockwise from start to end means from the
        // ray through the end to the ray through the start.
        const int r = Map::BaseRadius + 10;
        canvas.Arc(Map::CentreX - r, Map::CentreY - r, Map::CentreX + r, Map::CentreY + r, endOuter.x, endOuter.y, startOuter.x,
                   startOuter.y);
        canvas.MoveTo(startBase.x, startBase.y);
        canvas.LineTo(startOuter.x, startOuter.y);
        canvas.MoveTo(endBase.x, endBase.y);
        canvas.LineTo(endOuter.x, endOuter.y);
    }
    canvas.MoveTo(labelCentre.x, labelCentre.y);
    canvas.LineTo(midOuter.x, midOuter.y);
}

void TFeatureLabel::UpdateAnchors()
{
    const QWidget* control = Control();
    const TPoint pos{control->x(), control->y() - PictureTop};
    SetPoint(TFeaturePoint::fpLabelPos, pos);
    SetPoint(TFeaturePoint::fpLabelCentre,
             {Platform::Wrap16(pos.x + Platform::RoundHalfEven(control->width() / 2.0)),
              Platform::Wrap16(pos.y + Platform::RoundHalfEven(control->height() / 2.0))});
}

TFeatureLabel* FeatureLabelOf(QObject* object) { return dynamic_cast<TFeatureLabel*>(object); }

void FeatureMouseDown(QWidget* sender, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    TFeatureLabel* label = dynamic_cast<TFeatureLabel*>(sender);
    if (!label)
        return;
    // Another button pressed while the label is held belongs to the drag under way: a second
    // erase and a second drop would leave the old line on the map.
    static const char* const DraggingProperty = "orbimapFeatureDragging";
    if (sender->property(DraggingProperty).toBool())
        return;
    sender->setProperty(DraggingProperty, true);
    label->DrawLine(MapCanvas(), TLineMode::lmErase);
    Platform::BeginDrag(sender, sender->mapToGlobal(QPoint(x, y)), [sender, label] {
        sender->setProperty(DraggingProperty, false);
        label->UpdateAnchors();
        label->DrawLine(MapCanvas(), TLineMode::lmDraw);
    });
}

std::int16_t MeasureText(const QString& text)
{
    QLabel* sizeLabel = PlasmidForm->SizeLabel;
    sizeLabel->setFont(PlasmidForm->FontDialog1.Font);
    // Names are measured as the text they are, never as markup ("<b>" is three characters).
    sizeLabel->setTextFormat(Qt::PlainText);
    sizeLabel->setText(text);
    sizeLabel->adjustSize();
    return Platform::Wrap16(sizeLabel->width());
}

} // namespace Mapdraw
