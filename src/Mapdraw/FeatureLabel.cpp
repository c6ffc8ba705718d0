/*
 * Keeps a label's stored anchor points in step with its control and runs the drag of a label. A
 * press erases the leader figure, the label then moves, and the release stores the new anchors and
 * draws the figure again. The figure is inverted pixels, so each erase must be matched by exactly
 * one draw.
 */
#include "Mapdraw/FeatureLabel.h"

#include "Drawform/Drawform.h"
#include "Map/Labels.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/DragMove.h"
#include "Platform/Numbers.h"

#include <QLabel>
#include <QWidget>

namespace Mapdraw {

using Platform::TCanvas;

// Takes the control's place from window to picture coordinates by removing the height above the
// picture. Half the size rounds to even: a width of 45 adds 22 and a width of 47 adds 24.
void TFeatureLabel::UpdateAnchors()
{
    const QWidget* control = Control();
    const TPoint pos{control->x(), control->y() - Map::PictureTop};
    SetPoint(TFeaturePoint::fpLabelPos, pos);
    SetPoint(TFeaturePoint::fpLabelCentre,
             {Platform::Wrap16(pos.x + Platform::RoundHalfEven(control->width() / 2.0)),
              Platform::Wrap16(pos.y + Platform::RoundHalfEven(control->height() / 2.0))});
}

// The label part is a second base beside the control class, so only a dynamic cast can reach it
// from a QObject.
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
    // This must come before the anchors change, because the old points are what removes the old
    // figure.
    label->DrawLine(MapCanvas(), Map::TLineMode::lmErase);
    // The release handler keeps plain pointers, so the label must still exist when the button goes
    // up.
    Platform::BeginDrag(sender, sender->mapToGlobal(QPoint(x, y)), [sender, label] {
        sender->setProperty(DraggingProperty, false);
        label->UpdateAnchors();
        label->DrawLine(MapCanvas(), Map::TLineMode::lmDraw);
    });
}

std::int16_t MeasureText(const QString& text)
{
    return Platform::Wrap16(Map::TextWidth(PlasmidForm->FontDialog1.Font, text));
}

} // namespace Mapdraw
