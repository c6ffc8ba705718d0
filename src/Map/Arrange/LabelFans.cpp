#include "Map/Arrange/LabelFans.h"

#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Map {

namespace {

// A crowd's labels fan out from its features over at most this angle to each side of the
// backbone's normal, so that no leader line comes in too flat.
constexpr double MostFanAngle = 75 * std::numbers::pi / 180;
// The room a leader line needs to pass between two labels of a fan's inner ring.
constexpr double LeaderRoom = 6;

// How far a label of the size reaches from its centre in the direction, of length 1.
double ReachOf(QSizeF size, QPointF direction)
{
    return std::abs(direction.x()) * size.width() / 2 + std::abs(direction.y()) * size.height() / 2;
}

} // namespace

std::vector<std::vector<std::size_t>> Crowds(const std::vector<TLaneLabel>& lane)
{
    const auto idealBounds = [&](std::size_t i) {
        const QSizeF size(lane[i].Size);
        return QRectF(lane[i].Ideal - QPointF(size.width() / 2, size.height() / 2), size)
            .adjusted(-LabelGap, -LabelGap, LabelGap, LabelGap);
    };
    std::vector<std::vector<std::size_t>> crowds;
    std::optional<std::size_t> box;
    bool boxWithin = false;
    for (std::size_t i = 0; i < lane.size(); ++i) {
        if (lane[i].Ref.Kind == TLabelKind::lkMcs) {
            box = i;
            continue;
        }
        const bool joins = !crowds.empty() && idealBounds(crowds.back().back()).intersects(idealBounds(i));
        if (box && *box == i - 1 && joins) {
            crowds.back().push_back(*box);
            boxWithin = true;
        }
        if (joins)
            crowds.back().push_back(i);
        else
            crowds.push_back({i});
    }
    if (box && !boxWithin)
        crowds.push_back({*box});
    std::stable_sort(crowds.begin(), crowds.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return crowds;
}

void FanOut(std::vector<TLaneLabel>& lane, const std::vector<std::size_t>& crowd)
{
    if (crowd.size() < 2)
        return;
    QPointF hub;
    QPointF normal;
    for (const std::size_t i : crowd) {
        hub += lane[i].Foot;
        normal += lane[i].Away;
    }
    hub /= static_cast<double>(crowd.size());
    normal /= std::hypot(normal.x(), normal.y());
    QPointF across(-normal.y(), normal.x());
    if (QPointF::dotProduct(across, lane[crowd.front()].Along) < 0)
        across = -across;
    const auto direction = [&](double angle) { return std::cos(angle) * normal + std::sin(angle) * across; };

    // Each label's share of the fan is its size across its direction, and the room for the lines
    // of the outer rings to pass it; its depth is its size along its direction. The MCS box takes
    // a way through for its line alone and stands beyond the rings.
    const auto shareOf = [&](const TLaneLabel& item) {
        const QSizeF size(item.Size);
        return item.Ref.Kind == TLabelKind::lkMcs ? 2 * LeaderRoom : (size.width() + size.height()) / 2 + LabelGap;
    };
    double shares = 0;
    double depths = 0;
    int rows = 0;
    for (const std::size_t i : crowd) {
        shares += shareOf(lane[i]);
        if (lane[i].Ref.Kind != TLabelKind::lkMcs) {
            depths += std::min(lane[i].Size.width(), lane[i].Size.height()) + LabelGap;
            ++rows;
        }
    }
    const double depth = depths / std::max(1, rows);
    // The fewest rings reach out the least: the inner ring's radius and the depth of the others.
    const double spread = 2 * MostFanAngle;
    const int rings = std::max(1, static_cast<int>(std::lround(std::sqrt(shares / (spread * depth)))));
    const double radius = shares / (spread * rings) + LeaderRoom * (rings - 1);
    double before = 0;
    int placed = 0;
    QRectF reach;
    for (const std::size_t i : crowd) {
        TLaneLabel& item = lane[i];
        const double share = shareOf(item);
        const QPointF d = direction(-MostFanAngle + spread * (before + share / 2) / shares);
        before += share;
        const bool box = item.Ref.Kind == TLabelKind::lkMcs;
        const double ring = box ? rings : static_cast<double>(placed++ % rings);
        const QPointF start = hub + (radius + ring * depth + ReachOf(QSizeF(item.Size), d)) * d;
        // Never nearer to the backbone than the label's own ideal place.
        const double nearer = QPointF::dotProduct(start - item.Ideal, item.Away);
        item.Start = nearer < 0 ? start - nearer * item.Away : start;
        const QSizeF size(item.Size);
        reach |= QRectF(item.Start - QPointF(size.width() / 2, size.height() / 2), size);
    }
    // A fan along a bar that would reach past the picture's side moves in whole, so that it keeps
    // its shape; around the ring each start only comes inside the picture.
    const auto into = [](double low, double high, double limit) {
        return high - low > limit ? (limit - low - high) / 2 : low < 0 ? -low : high > limit ? limit - high : 0;
    };
    const QPointF shift(
        IsCircular(lane[crowd.front()].Lane) ? 0.0 : into(reach.left(), reach.right(), PictureWidth), 0.0);
    for (const std::size_t i : crowd) {
        TLaneLabel& item = lane[i];
        const QSizeF half = QSizeF(item.Size) / 2;
        const QPointF start = item.Start + shift;
        item.Start = {std::clamp(start.x(), half.width(), std::max(half.width(), PictureWidth - half.width())),
            std::clamp(start.y(), half.height(), std::max(half.height(), PictureHeight - half.height()))};
    }
}

} // namespace Map
