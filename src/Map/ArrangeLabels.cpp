#include "Map/ArrangeLabels.h"

#include "Map/DefaultPlaces.h"
#include "Map/GeneShapes.h"
#include "Map/LabelRoom.h"
#include "Map/LabelStacking.h"
#include "Map/Labels.h"
#include "Map/LeaderFigures.h"
#include "Map/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

namespace Map {

using Document::TDocumentData;
using Document::TLabelHold;

namespace {

constexpr double Turn = 2 * std::numbers::pi;
// Labels are sought around their starting places in steps along the lane and away from the
// backbone, up to this many steps in all; a step away is the longer, so that a label would rather
// stand out farther than slide far along.
constexpr int MostSteps = 60;
constexpr double AlongStep = 3;
constexpr double AwayStep = 4;
// What the line figures of sites and the MCS take beside the backbone: their ticks, the MCS's arc
// and bracket, 10 pixels out.
constexpr int FigureReach = 10;
// The order of labels with leader lines is the order in which their lines leave the band of the
// figures, this far from the backbone: on a circle around the map's centre or a line along the bar.
constexpr int OrderDistance = FigureReach + LabelGap + 1;
// A crowd's labels fan out from its features over at most this angle to each side of the
// backbone's normal, so that no leader line comes in too flat.
constexpr double MostFanAngle = 75 * std::numbers::pi / 180;
// The room a leader line needs to pass between two labels of a fan's inner ring.
constexpr double LeaderRoom = 6;

const QPointF MapCentre(CentreX, CentreY);

enum class TLane { Outside, Inside, Below, Above };

bool IsCircular(TLane lane) { return lane == TLane::Outside || lane == TLane::Inside; }

double NormalAngle(double angle)
{
    const double a = std::fmod(angle, Turn);
    return a < 0 ? a + Turn : a;
}

// The angle from -pi to pi.
double Wrapped(double angle) { return std::remainder(angle, Turn); }

// How far a label of the size reaches from its centre in the direction, of length 1.
double ReachOf(QSizeF size, QPointF direction)
{
    return std::abs(direction.x()) * size.width() / 2 + std::abs(direction.y()) * size.height() / 2;
}

struct TItem {
    TLabelRef Ref{};
    QSize Size{};
    TLane Lane = TLane::Outside;
    // The feature's place along the lane: its angle clockwise from the top, or its x.
    double Key = 0;
    std::optional<QPointF> LeaderEnd{};
    // Where the label's feature meets the edge of the backbone's band.
    QPointF Foot{};
    // Along the lane (clockwise, or to the right) and away from the backbone, each of length 1.
    QPointF Along{};
    QPointF Away{};
    // Where a leader line starts, from the label's corner.
    QPoint CentreOffset{};
    // The centre the label would take with the map to itself, and the one its search starts from.
    QPointF Ideal{};
    QPointF Start{};
    // Circular: on the right half of the ring, whose column the label is counted in.
    bool Right = true;
    // The key measured from where a circular lane is cut open; linear: the key.
    double Order = 0;

    auto Rank() const { return std::tuple(Key, static_cast<int>(Ref.Kind), Ref.Index); }
};

class TArrangement {
public:
    TArrangement(TDocumentData& document, const QFont& font, QSize windowOuterSize);
    std::vector<TLabelRef> Run();

private:
    void Collect();
    void AddItem(TLabelRef ref, QSize size, TLane lane, double key, std::optional<QPointF> leaderEnd);
    TBackboneZone ZoneOfMap() const;
    QRect CentreLabel() const;
    double AngleOf(double position) const { return NormalAngle(Turn * position / Scale.Length); }
    double LinearX(double position) const { return LinearLeft + position * LinearWidth / Scale.Length; }

    std::vector<TItem> Lane(TLane lane);
    std::vector<TItem> KeepWhatFits(std::vector<TItem> lane);
    std::vector<std::vector<std::size_t>> Crowds(const std::vector<TItem>& lane) const;
    static void FanOut(std::vector<TItem>& lane, const std::vector<std::size_t>& crowd);
    void Place(std::vector<TItem> lane);
    struct THalfPlane {
        QPointF Normal;
        double Offset = 0;
    };
    std::vector<THalfPlane> WindowOf(const TItem& item, double lowest, double highest) const;
    std::optional<TLabelShape> Search(const TItem& item, double lowest, double highest, int mostSteps) const;
    QRect Candidate(const TItem& item, double along, double away) const;
    double OrderOf(const TItem& item, const TLabelShape& shape) const;
    std::optional<QLineF> LeaderOf(const TItem& item, const QRect& bounds) const;
    void Put(const TItem& item, QPoint place);
    void PutAtDefault(const TItem& item);

    TDocumentData& Document;
    const QFont& Font;
    const QSize WindowOuterSize;
    const TMapScale Scale;
    const TBackboneZone Zone;
    TLabelRoom Room;
    std::vector<TItem> Items;
    std::vector<TLabelRef> LeftOut;
};

TArrangement::TArrangement(TDocumentData& document, const QFont& font, QSize windowOuterSize)
    : Document(document)
    , Font(font)
    , WindowOuterSize(windowOuterSize)
    , Scale(ScaleOf(document))
    , Zone(ZoneOfMap())
    , Room(Zone, CentreLabel())
{
}

TBackboneZone TArrangement::ZoneOfMap() const
{
    int outward = FigureReach;
    int inward = 1;
    for (const Document::TGene& gene : Document.Genes) {
        const TGeneReach reach = GeneReach(Scale, gene);
        outward = std::max(outward, reach.Outward);
        inward = std::max(inward, reach.Inward);
    }
    // One pixel more for the points of the figures, cut to whole pixels.
    const int outer = outward + LabelGap + 1;
    const int inner = inward + LabelGap + 1;
    if (Scale.Linear)
        // On a linear map the outward side is the upper one, and the ticks of sites reach down.
        return {.Linear = true, .Top = LinearBaseY - outer, .Bottom = LinearBaseY + std::max(inner, FigureReach + LabelGap + 1)};
    return {.OuterRadius = static_cast<double>(BaseRadius + outer), .InnerRadius = static_cast<double>(BaseRadius - inner)};
}

QRect TArrangement::CentreLabel() const
{
    const QSize size = CentreLabelSize(Font, Document.Plasmid);
    // Room works in picture coordinates, while this place is measured from the top of the window
    // area, so PictureTop comes off its height.
    return {CentreLabelPlace(WindowOuterSize, size) - QPoint(0, PictureTop), size};
}

void TArrangement::AddItem(TLabelRef ref, QSize size, TLane lane, double key, std::optional<QPointF> leaderEnd)
{
    const TPoint centre = LabelCentre({0, 0}, size);
    TItem item{.Ref = ref, .Size = size, .Lane = lane, .Key = key, .LeaderEnd = leaderEnd, .CentreOffset = {centre.x, centre.y}};
    const double w = size.width() / 2.0;
    const double h = size.height() / 2.0;
    switch (lane) {
    case TLane::Outside:
    case TLane::Inside: {
        // Just outside (or inside) the ring in the direction of the feature: the label lies beyond
        // the line across that direction at the ring's distance.
        const QPointF u(std::sin(key), -std::cos(key));
        const double reach = std::abs(u.x()) * w + std::abs(u.y()) * h;
        const double distance = lane == TLane::Outside ? Zone.OuterRadius + reach : Zone.InnerRadius - reach;
        item.Ideal = MapCentre + distance * u;
        item.Foot = MapCentre + (lane == TLane::Outside ? Zone.OuterRadius : Zone.InnerRadius) * u;
        item.Along = QPointF(-u.y(), u.x());
        item.Away = lane == TLane::Outside ? u : -u;
        item.Right = key < std::numbers::pi;
        break;
    }
    case TLane::Below:
        item.Ideal = QPointF(key, Zone.Bottom + h);
        item.Foot = QPointF(key, Zone.Bottom);
        item.Along = QPointF(1, 0);
        item.Away = QPointF(0, 1);
        break;
    case TLane::Above:
        item.Ideal = QPointF(key, Zone.Top - h);
        item.Foot = QPointF(key, Zone.Top);
        item.Along = QPointF(1, 0);
        item.Away = QPointF(0, -1);
        break;
    }
    item.Start = item.Ideal;
    Items.push_back(item);
}

void TArrangement::Collect()
{
    const bool linear = Scale.Linear;
    for (std::size_t i = 0; i < Document.Sites.size(); ++i) {
        const Document::TSite& site = Document.Sites[i];
        const QSize size = SiteLabelSize(Font, site);
        const TPoint outer = SiteFigure(Scale, site.Location, {})[1];
        const QPointF end(outer.x, outer.y);
        if (site.Hold == TLabelHold::Pinned) {
            const TPoint centre = LabelCentre(site.LabelPos, size);
            Room.Take({QRect(QPoint(site.LabelPos.x, site.LabelPos.y), size), QLineF(QPointF(centre.x, centre.y), end)});
            continue;
        }
        AddItem({TLabelKind::Site, static_cast<int>(i)}, size, linear ? TLane::Below : TLane::Outside,
                linear ? LinearX(site.Location) : AngleOf(site.Location), end);
    }
    if (const auto& mcs = Document.Mcs) {
        const QSize size = McsBoxSize(Font, *mcs);
        const TPoint tick = McsFigure(Scale, mcs->Start, mcs->End, {})[5];
        const QPointF end(tick.x, tick.y);
        if (mcs->Pinned) {
            const TPoint centre = LabelCentre(mcs->BoxPos, size);
            Room.Take({QRect(QPoint(mcs->BoxPos.x, mcs->BoxPos.y), size), QLineF(QPointF(centre.x, centre.y), end)});
        } else {
            AddItem({TLabelKind::Mcs, 0}, size, linear ? TLane::Above : TLane::Outside,
                    linear ? end.x() : AngleOf(McsMiddle(Scale.Length, mcs->Start, mcs->End)), end);
        }
    }
    for (std::size_t i = 0; i < Document.Genes.size(); ++i) {
        const Document::TGene& gene = Document.Genes[i];
        const QSize size = GeneLabelSize(Font, gene);
        if (linear ? gene.LinPinned : gene.CircPinned) {
            const TPoint place = linear ? gene.LinLabel : gene.CircLabel;
            Room.Take({QRect(QPoint(place.x, place.y - PictureTop), size), std::nullopt});
            continue;
        }
        const double middle = (gene.Start + gene.End) / 2.0;
        AddItem({TLabelKind::Gene, static_cast<int>(i)}, size, linear ? TLane::Above : TLane::Inside,
                linear ? LinearX(middle) : AngleOf(middle), std::nullopt);
    }
}

// The lane's labels in their order along it: around the circle from the middle of its widest gap
// on, or from left to right.
std::vector<TItem> TArrangement::Lane(TLane lane)
{
    std::vector<TItem> items;
    for (const TItem& item : Items)
        if (item.Lane == lane)
            items.push_back(item);
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.Rank() < b.Rank(); });
    if (items.empty() || !IsCircular(lane)) {
        for (TItem& item : items)
            item.Order = item.Key;
        return items;
    }
    double cut = 0;
    double widest = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double from = items[i].Key;
        const double to = i + 1 < items.size() ? items[i + 1].Key : items.front().Key + Turn;
        if (to - from > widest) {
            widest = to - from;
            cut = from + (to - from) / 2;
        }
    }
    for (TItem& item : items)
        item.Order = NormalAngle(item.Key - cut);
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.Order < b.Order; });
    return items;
}

// No more labels than could stand in a column down each half of the picture beside the ring (or
// inside it), or in the rows that fit below or above the bar; when there are more, those that the
// crowding would push farthest stay at their default places.
std::vector<TItem> TArrangement::KeepWhatFits(std::vector<TItem> lane)
{
    std::vector<bool> keep(lane.size(), false);
    const auto keepFitting = [&](const std::vector<std::size_t>& members, bool down, double room) {
        std::vector<TStackItem> stack;
        for (const std::size_t i : members) {
            const TItem& item = lane[i];
            stack.push_back(down ? TStackItem{item.Ideal.y(), double(item.Size.height())}
                                 : TStackItem{item.Ideal.x(), double(item.Size.width())});
        }
        for (const std::size_t k : ItemsThatFit(stack, LabelGap, room))
            keep[members[k]] = true;
    };
    if (IsCircular(lane.front().Lane)) {
        const double room = lane.front().Lane == TLane::Outside ? PictureHeight : 2 * Zone.InnerRadius;
        for (const bool right : {true, false}) {
            std::vector<std::size_t> column;
            for (std::size_t i = 0; i < lane.size(); ++i)
                if (lane[i].Right == right)
                    column.push_back(i);
            // A column runs from top to bottom: on the left half against the lane's order.
            std::stable_sort(column.begin(), column.end(),
                             [&](std::size_t a, std::size_t b) { return lane[a].Ideal.y() < lane[b].Ideal.y(); });
            keepFitting(column, true, room);
        }
    } else {
        int pitch = 0;
        for (const TItem& item : lane)
            pitch = std::max(pitch, item.Size.height() + LabelGap);
        const int depth = lane.front().Lane == TLane::Below ? PictureHeight - Zone.Bottom : Zone.Top;
        std::vector<std::size_t> row(lane.size());
        std::iota(row.begin(), row.end(), std::size_t{0});
        keepFitting(row, false, double(PictureWidth) * std::max(1, depth / pitch));
    }
    std::vector<TItem> kept;
    for (std::size_t i = 0; i < lane.size(); ++i) {
        if (keep[i])
            kept.push_back(lane[i]);
        else
            PutAtDefault(lane[i]);
    }
    return kept;
}

// Runs of neighbours in the lane whose ideal places overlap. The MCS box, as tall as its names, does
// not make a crowd by its size: it belongs to the crowd of the labels before and after it, if they
// are one, and the crowd keeps a way through for its leader line.
std::vector<std::vector<std::size_t>> TArrangement::Crowds(const std::vector<TItem>& lane) const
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
        if (lane[i].Ref.Kind == TLabelKind::Mcs) {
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

// Starting places for a crowd: a fan from where its features meet the band of the backbone, the
// labels in their order around it, each given as much of the fan's angle as its size across it
// needs. A large crowd fans out in rings, every other label in the outer ring with its leader
// line passing between two labels of the inner one, so that the fan stays near its features.
//
//          b     d              a b c d e in two rings; b's and d's lines run between a, c and e
//       a    c     e
//   ==========*==========
void TArrangement::FanOut(std::vector<TItem>& lane, const std::vector<std::size_t>& crowd)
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
    const auto shareOf = [&](const TItem& item) {
        const QSizeF size(item.Size);
        return item.Ref.Kind == TLabelKind::Mcs ? 2 * LeaderRoom : (size.width() + size.height()) / 2 + LabelGap;
    };
    double shares = 0;
    double depths = 0;
    int rows = 0;
    for (const std::size_t i : crowd) {
        shares += shareOf(lane[i]);
        if (lane[i].Ref.Kind != TLabelKind::Mcs) {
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
        TItem& item = lane[i];
        const double share = shareOf(item);
        const QPointF d = direction(-MostFanAngle + spread * (before + share / 2) / shares);
        before += share;
        const bool box = item.Ref.Kind == TLabelKind::Mcs;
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
    const QPointF shift(IsCircular(lane[crowd.front()].Lane) ? 0.0 : into(reach.left(), reach.right(), PictureWidth), 0.0);
    for (const std::size_t i : crowd) {
        TItem& item = lane[i];
        const QSizeF half = QSizeF(item.Size) / 2;
        const QPointF start = item.Start + shift;
        item.Start = {std::clamp(start.x(), half.width(), std::max(half.width(), PictureWidth - half.width())),
                      std::clamp(start.y(), half.height(), std::max(half.height(), PictureHeight - half.height()))};
    }
}

// Where the label stands in its lane: where its leader line leaves the band of the figures beside
// the backbone, which is the order the eye follows; where its centre is for a label without one.
double TArrangement::OrderOf(const TItem& item, const TLabelShape& shape) const
{
    QPointF point = QRectF(shape.Bounds).center();
    if (shape.Leader) {
        const QLineF& leader = *shape.Leader;
        const QPointF along = leader.p1() - leader.p2();
        double t = 0;
        if (IsCircular(item.Lane)) {
            // The point of the line at the order's radius: |end + t (start - end) - centre| = radius.
            const QPointF from = leader.p2() - MapCentre;
            const double radius = BaseRadius + OrderDistance;
            const double a = QPointF::dotProduct(along, along);
            const double b = 2 * QPointF::dotProduct(from, along);
            const double c = QPointF::dotProduct(from, from) - radius * radius;
            t = a > 0 ? (-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a) : 0;
        } else if (along.y() != 0) {
            const double edge = item.Lane == TLane::Below ? LinearBaseY + OrderDistance : LinearBaseY - OrderDistance;
            t = (edge - leader.y2()) / along.y();
        }
        point = leader.p2() + std::clamp(t, 0.0, 1.0) * along;
    }
    if (!IsCircular(item.Lane))
        return point.x();
    const double angle = std::atan2(point.x() - CentreX, CentreY - point.y());
    return item.Order + Wrapped(angle - item.Key);
}

std::optional<QLineF> TArrangement::LeaderOf(const TItem& item, const QRect& bounds) const
{
    if (!item.LeaderEnd)
        return std::nullopt;
    return QLineF(QPointF(bounds.topLeft() + item.CentreOffset), *item.LeaderEnd);
}

// The half-planes, n . p + c >= 0, that hold the centres of a label whose order lies between the
// two given, as far as they bound it: on a circular map the wedge from the end of the label's
// leader line (or from the map's centre, for a label without one) between the two points of those
// orders, when it is narrower than a half-plane; on a linear map one half-plane for each bound, a
// bound on x for a label without a leader.
std::vector<TArrangement::THalfPlane> TArrangement::WindowOf(const TItem& item, double lowest, double highest) const
{
    const bool circular = IsCircular(item.Lane);
    const bool bounded = lowest > -std::numeric_limits<double>::max() && highest < std::numeric_limits<double>::max();
    if (circular && (!bounded || highest - lowest >= std::numbers::pi))
        return {};
    const QPointF apex = item.LeaderEnd ? *item.LeaderEnd : MapCentre;
    const auto pointOf = [&](double order) {
        if (!circular)
            return QPointF(order, item.Lane == TLane::Below ? LinearBaseY + OrderDistance : LinearBaseY - OrderDistance);
        const double angle = item.Key + order - item.Order;
        return MapCentre + (BaseRadius + OrderDistance) * QPointF(std::sin(angle), -std::cos(angle));
    };
    // The orders grow clockwise seen from the apex, and on the row below the bar, which is seen
    // from above, counter-clockwise.
    const double side = item.Lane == TLane::Below ? -1 : 1;
    const auto through = [&](double order, double sign) {
        if (!circular && !item.LeaderEnd)
            return THalfPlane{QPointF(sign, 0), -sign * order};
        const QPointF d = pointOf(order) - apex;
        const double length = std::hypot(d.x(), d.y());
        const QPointF normal = sign * side * QPointF(-d.y(), d.x()) / (length > 0 ? length : 1);
        return THalfPlane{normal, -QPointF::dotProduct(normal, apex)};
    };
    if (circular) {
        // A wedge that turns the other way is wider than a half-plane, seen from an apex close to
        // the order's circle, and is bounded by nothing here.
        const QPointF low = pointOf(lowest) - apex;
        const QPointF high = pointOf(highest) - apex;
        if (side * (low.x() * high.y() - low.y() * high.x()) < 0)
            return {};
    }
    std::vector<THalfPlane> window;
    if (lowest > -std::numeric_limits<double>::max())
        window.push_back(through(lowest, 1));
    if (highest < std::numeric_limits<double>::max())
        window.push_back(through(highest, -1));
    return window;
}

// The nearest place to the start where the label fits and stands between the orders given.
std::optional<TLabelShape> TArrangement::Search(const TItem& item, double lowest, double highest, int mostSteps) const
{
    // For each step away, the steps along that keep the label's corner within the picture and its
    // centre within the order's wedge, with a pixel to spare for rounding: the others are not worth
    // a look.
    const QPointF corner = item.Start - QPointF(item.Size.width() / 2.0, item.Size.height() / 2.0);
    const QPointF along = AlongStep * item.Along;
    const QPointF away = AwayStep * item.Away;
    const std::vector<THalfPlane> window = WindowOf(item, lowest, highest);
    std::vector<THalfPlane> limits = window;
    limits.push_back({QPointF(1, 0), 1});
    limits.push_back({QPointF(-1, 0), PictureWidth - item.Size.width() + 1.0});
    limits.push_back({QPointF(0, 1), 1});
    limits.push_back({QPointF(0, -1), PictureHeight - item.Size.height() + 1.0});
    std::vector<std::pair<double, double>> alongRange(static_cast<std::size_t>(mostSteps) + 1);
    for (int b = 0; b <= mostSteps; ++b) {
        double from = -mostSteps;
        double to = mostSteps;
        for (std::size_t k = 0; k < limits.size(); ++k) {
            // The corner for the picture's limits, the centre for the window's.
            const QPointF origin = corner + b * away + (k < window.size() ? QPointF(item.CentreOffset) : QPointF());
            const double base = QPointF::dotProduct(limits[k].Normal, origin) + limits[k].Offset + 1;
            const double step = QPointF::dotProduct(limits[k].Normal, along);
            if (std::abs(step) < 1e-9) {
                if (base < 0)
                    to = from - 1;
            } else if (step > 0) {
                from = std::max(from, -base / step);
            } else {
                to = std::min(to, -base / step);
            }
        }
        alongRange[static_cast<std::size_t>(b)] = {from, to};
    }
    for (int steps = 0; steps <= mostSteps; ++steps)
        for (int b = 0; b <= steps; ++b) {
            const auto [from, to] = alongRange[static_cast<std::size_t>(b)];
            for (const int a : {steps - b, b - steps}) {
                if ((a < 0 && b == steps) || a < from || a > to)
                    continue;
                const QRect bounds = Candidate(item, a * AlongStep, b * AwayStep);
                if (!Room.Open(bounds))
                    continue;
                const QPointF centre(bounds.topLeft() + item.CentreOffset);
                if (std::any_of(window.begin(), window.end(), [&](const THalfPlane& h) {
                        return QPointF::dotProduct(h.Normal, centre) + h.Offset < 0;
                    }))
                    continue;
                const TLabelShape shape{bounds, LeaderOf(item, bounds)};
                if (!Room.Fits(shape))
                    continue;
                if (const double order = OrderOf(item, shape); order >= lowest && order <= highest)
                    return shape;
            }
        }
    return std::nullopt;
}

QRect TArrangement::Candidate(const TItem& item, double along, double away) const
{
    const QPointF corner =
        item.Start + along * item.Along + away * item.Away - QPointF(item.Size.width() / 2.0, item.Size.height() / 2.0);
    return {static_cast<int>(std::floor(corner.x() + 0.5)), static_cast<int>(std::floor(corner.y() + 0.5)),
            item.Size.width(), item.Size.height()};
}

// The labels of a lane, given in their order, placed crowd by crowd, the largest crowd first and
// each from its middle outwards, so that a crowd spreads evenly to both sides, the MCS box last.
// Each label stays between the labels already placed before and after it in the lane.
void TArrangement::Place(std::vector<TItem> lane)
{
    if (lane.empty())
        return;
    lane = KeepWhatFits(std::move(lane));
    const std::vector<std::vector<std::size_t>> crowds = Crowds(lane);
    for (const std::vector<std::size_t>& crowd : crowds)
        FanOut(lane, crowd);
    // The MCS box, when it stands alone, goes before the labels that stand alone, so that they,
    // being smaller, give way to it; in a crowd of its sites it goes after them.
    const auto isBox = [&](std::size_t i) { return lane[i].Ref.Kind == TLabelKind::Mcs; };
    const auto alone = std::find_if(crowds.begin(), crowds.end(),
                                    [&](const auto& crowd) { return crowd.size() == 1 && isBox(crowd.front()); });
    bool boxWaits = alone != crowds.end();
    std::vector<std::size_t> sequence;
    const auto putBox = [&] {
        sequence.push_back(alone->front());
        boxWaits = false;
    };
    for (const std::vector<std::size_t>& crowd : crowds) {
        if (boxWaits && crowd.size() == 1)
            putBox();
        std::vector<std::size_t> members;
        std::copy_if(crowd.begin(), crowd.end(), std::back_inserter(members), [&](std::size_t i) { return !isBox(i); });
        if (members.empty())
            continue;
        const std::size_t middle = (members.size() - 1) / 2;
        sequence.push_back(members[middle]);
        for (std::size_t step = 1; step < members.size(); ++step) {
            if (middle + step < members.size())
                sequence.push_back(members[middle + step]);
            if (step <= middle)
                sequence.push_back(members[middle - step]);
        }
        if (members.size() < crowd.size())
            sequence.push_back(*std::find_if(crowd.begin(), crowd.end(), isBox));
    }
    if (boxWaits)
        putBox();

    const bool cyclic = !lane.empty() && IsCircular(lane.front().Lane);
    std::map<std::size_t, double> placed;
    for (const std::size_t i : sequence) {
        double lowest = -std::numeric_limits<double>::max();
        double highest = std::numeric_limits<double>::max();
        const auto after = placed.upper_bound(i);
        if (after != placed.end())
            highest = after->second;
        else if (cyclic && !placed.empty())
            highest = placed.begin()->second + Turn;
        if (after != placed.begin())
            lowest = std::prev(after)->second;
        else if (cyclic && !placed.empty())
            lowest = placed.rbegin()->second - Turn;
        std::optional<TLabelShape> shape = Search(lane[i], lowest, highest, MostSteps);
        if (!shape && lane[i].Start != lane[i].Ideal) {
            // The fan had no room left there; there may be some nearer to the feature.
            TItem nearer = lane[i];
            nearer.Start = nearer.Ideal;
            shape = Search(nearer, lowest, highest, MostSteps);
        }
        if (!shape) {
            PutAtDefault(lane[i]);
            continue;
        }
        Room.Take(*shape);
        placed[i] = OrderOf(lane[i], *shape);
        Put(lane[i], shape->Bounds.topLeft());
    }
}

void TArrangement::Put(const TItem& item, QPoint place)
{
    const TPoint corner{place.x(), place.y()};
    switch (item.Ref.Kind) {
    case TLabelKind::Site: {
        Document::TSite& site = Document.Sites[static_cast<std::size_t>(item.Ref.Index)];
        site.LabelPos = corner;
        site.Hold = TLabelHold::Kept;
        return;
    }
    case TLabelKind::Mcs:
        Document.Mcs->BoxPos = corner;
        return;
    case TLabelKind::Gene: {
        Document::TGene& gene = Document.Genes[static_cast<std::size_t>(item.Ref.Index)];
        (Scale.Linear ? gene.LinLabel : gene.CircLabel) = {corner.x, corner.y + PictureTop};
        return;
    }
    }
}

void TArrangement::PutAtDefault(const TItem& item)
{
    LeftOut.push_back(item.Ref);
    switch (item.Ref.Kind) {
    case TLabelKind::Site: {
        Document::TSite& site = Document.Sites[static_cast<std::size_t>(item.Ref.Index)];
        site.LabelPos = SiteDefaultPlace(Scale, site.Location);
        site.Hold = TLabelHold::Free;
        return;
    }
    case TLabelKind::Mcs:
        Document.Mcs->BoxPos = DefaultMcsBoxPlace(Scale.Length, Document.Mcs->Start, Document.Mcs->End);
        return;
    case TLabelKind::Gene: {
        Document::TGene& gene = Document.Genes[static_cast<std::size_t>(item.Ref.Index)];
        const TGeneLabelPlaces places = DefaultGeneLabelPlaces(Scale.Length, gene.Start, gene.End);
        (Scale.Linear ? gene.LinLabel : gene.CircLabel) = Scale.Linear ? places.Lin : places.Circ;
        return;
    }
    }
}

std::vector<TLabelRef> TArrangement::Run()
{
    // Positions are divided by the length to get angles and x values, so a plasmid without length
    // is left untouched.
    if (Scale.Length == 0)
        return {};
    Collect();
    // A circular map fills only the first two lanes and a linear one only the last two; Place
    // returns at once for the empty ones. On the circle the site labels and the MCS box therefore
    // get their room before the gene labels.
    for (const TLane lane : {TLane::Outside, TLane::Inside, TLane::Below, TLane::Above})
        Place(Lane(lane));
    return LeftOut;
}

} // namespace

// The document is changed in place, and the arrangement holds references to it and to the font
// only during this call. The result names labels by index, so it fits the document only as long as
// its lists keep their order.
std::vector<TLabelRef> ArrangeLabels(TDocumentData& document, const QFont& font, QSize windowOuterSize)
{
    return TArrangement(document, font, windowOuterSize).Run();
}

QString LabelsLeftOutMessage(int notPlaced)
{
    if (notPlaced == 0)
        return {};
    if (notPlaced == 1)
        return QStringLiteral("1 label found no room and stays at its default place.");
    return QStringLiteral("%1 labels found no room and stay at their default places.").arg(notPlaced);
}

} // namespace Map
