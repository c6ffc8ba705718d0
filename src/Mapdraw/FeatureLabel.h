#pragma once
// What the restriction-site and MCS labels share: the anchor points a label stores, the leader
// figures that join it to the backbone (see Map/LeaderFigures.h), dragging, and measuring a text in
// the map font.
//
// Every label paints its own white background rather than having Qt fill it: Qt moves a control with
// a filled background by copying its pixels on the screen to the new place, and labels are moved
// many at a time, over and off one another (a change of map kind, a fragment edit, a file read), so
// the copied pixels could be those of another label that had just moved off it. A label that paints
// its own background is moved by painting both places anew, in stacking order.
//
// A figure is erased by drawing it again with the same points, so every change runs in the order
// erase (old points), change, draw (new points). While a label exists and the picture was not
// cleared since, its figure is in the picture exactly once.

#include "Map/LeaderFigures.h"
#include "Platform/Canvas.h"

#include <QString>
#include <cstdint>

class QObject;
class QWidget;

namespace Mapdraw {

using Platform::TPoint;

enum class TFeaturePoint : std::uint8_t {
    fpLabelPos = 0,    // top-left corner of the label
    fpLabelCentre = 1, // centre of the label; the leader line starts here
    fpSiteOuter = 2,   // site location at offset 10
    fpSiteBase = 3,    // site location on the backbone
    fpStartOuter = 4,  // MCS start at the outer offset
    fpEndOuter = 5,    // MCS end at the outer offset
    fpStartBase = 6,   // MCS start on the backbone
    fpEndBase = 7,     // MCS end on the backbone
    fpMidOuter = 8,    // middle of the MCS at the outer offset; the MCS leader line ends here
};

// The part of a label that the shared routines need. The label classes are controls of different
// kinds, so this is a second base beside their control class.
class TFeatureLabel {
public:
    virtual ~TFeatureLabel() = default;

    // Stores the point of a role that the label holds; other roles are ignored.
    virtual void SetPoint(TFeaturePoint role, TPoint point) = 0;
    virtual TPoint GetPoint(TFeaturePoint role) const = 0;
    virtual void DrawLine(Platform::TCanvas& canvas, Map::TLineMode mode) = 0;
    virtual QWidget* Control() = 0;

    // fpLabelPos := (Left, Top - 37); fpLabelCentre := its centre, halves to the even neighbour.
    void UpdateAnchors();
};

// The feature label carried by a list entry's object, or nullptr.
TFeatureLabel* FeatureLabelOf(QObject* object);

// A press of any mouse button on a site or MCS label: its figure is erased, the label follows the
// pointer while the button is held, and at the release its anchors are updated and the figure drawn.
void FeatureMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

// The pixel width of a text in the map font, as a label of that text takes it.
std::int16_t MeasureText(const QString& text);

} // namespace Mapdraw
