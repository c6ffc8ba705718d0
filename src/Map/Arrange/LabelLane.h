#pragma once
// One label as Arrange labels places it: its lane, its feature's place along the lane, where it
// would stand with the map to itself and where its search for room begins. The parts of the
// arrangement share it; nothing else needs it.

#include "Map/Arrange/LabelRoom.h"
#include "Map/Geometry.h"
#include "Map/LabelRef.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

namespace Map {

// Around the outside of the ring and its inside; below the bar and above it.
enum class TLane { Outside, Inside, Below, Above };

inline bool IsCircular(TLane lane) { return lane == TLane::Outside || lane == TLane::Inside; }

inline constexpr double Turn = 2 * std::numbers::pi;

// The angle from 0 to a whole turn.
inline double NormalAngle(double angle)
{
    const double a = std::fmod(angle, Turn);
    return a < 0 ? a + Turn : a;
}

// What the line figures of sites and the MCS take beside the backbone: their ticks, the MCS's arc
// and bracket, 10 pixels out.
inline constexpr int FigureReach = 10;
// The order of labels with leader lines is the order in which their lines leave the band of the
// figures, this far from the backbone: on a circle around the map's centre or a line along the bar.
inline constexpr int OrderDistance = FigureReach + LabelGap + 1;

inline const QPointF MapCentre(CentreX, CentreY);

struct TLaneLabel {
    TLabelRef Ref {};
    QSize Size {};
    TLane Lane = TLane::Outside;
    // The feature's place along the lane: its angle clockwise from the top, or its x.
    double Key = 0;
    std::optional<QPointF> LeaderEnd {};
    // Where the label's feature meets the edge of the backbone's band.
    QPointF Foot {};
    // Along the lane (clockwise, or to the right) and away from the backbone, each of length 1.
    QPointF Along {};
    QPointF Away {};
    // Where a leader line starts, from the label's corner.
    QPoint CentreOffset {};
    // The centre the label would take with the map to itself, and the one its search starts from.
    QPointF Ideal {};
    QPointF Start {};
    // Circular: on the right half of the ring, whose column the label is counted in.
    bool Right = true;
    // The key measured from where a circular lane is cut open; linear: the key.
    double Order = 0;

    // The lane's order of features, labels of one place in a fixed order.
    auto Rank() const { return std::tuple(Key, static_cast<int>(Ref.Kind), Ref.Index); }
};

} // namespace Map
