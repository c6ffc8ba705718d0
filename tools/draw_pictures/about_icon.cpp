#include "about_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Dark to light; the ground speckles between neighbouring steps.
const std::array<QRgb, 6> groundBlues{qRgb(0x06, 0x16, 0x5a), qRgb(0x0c, 0x24, 0x7c),
                                      qRgb(0x14, 0x34, 0x9c), qRgb(0x1e, 0x46, 0xb8),
                                      qRgb(0x2e, 0x5c, 0xcc), qRgb(0x48, 0x78, 0xdc)};
const QRgb shadowBlue = qRgb(0x02, 0x08, 0x30);
// From the white of a lit gear face down to the blue of the ground, so that the smoothed gear
// edges still find a colour between the two.
const std::array<QRgb, 9> gearTones{qRgb(0xff, 0xff, 0xff), qRgb(0xec, 0xf0, 0xf8),
                                    qRgb(0xd4, 0xdc, 0xec), qRgb(0xb4, 0xc0, 0xdc),
                                    qRgb(0x94, 0xa4, 0xd0), qRgb(0x74, 0x8c, 0xc8),
                                    qRgb(0x58, 0x68, 0xa0), qRgb(0x3a, 0x48, 0x80),
                                    qRgb(0x22, 0x2c, 0x60)};

struct Gear {
    QPointF centre;
    double outerRadius;
    double rootRadius;
    double holeRadius;
    int teeth;
    double phaseDegrees;
};

// Three wheels of falling size, each in mesh with the big one.
const std::array<Gear, 3> gears{{
    {{18.5, 19.5}, 14.5, 11.0, 4.0, 10, 0.0},
    {{36.5, 33.0}, 10.0, 7.2, 3.0, 8, 10.0},
    {{37.5, 10.5}, 7.5, 5.2, 2.2, 6, 12.0},
}};

QPointF polar(QPointF centre, double radius, double radians)
{
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

QPainterPath gearOutline(const Gear &gear)
{
    // Within one tooth's share of the circle: flank up, flat top, flank down, then the root.
    constexpr std::array<double, 4> toothShape{0.0, 0.18, 0.48, 0.66};
    const double share = 2.0 * std::numbers::pi / gear.teeth;
    const double phase = gear.phaseDegrees * std::numbers::pi / 180.0;
    QPolygonF outline;
    for (int tooth = 0; tooth < gear.teeth; ++tooth) {
        const double start = phase + tooth * share;
        outline << polar(gear.centre, gear.rootRadius, start + toothShape[0] * share)
                << polar(gear.centre, gear.outerRadius, start + toothShape[1] * share)
                << polar(gear.centre, gear.outerRadius, start + toothShape[2] * share)
                << polar(gear.centre, gear.rootRadius, start + toothShape[3] * share);
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    path.addEllipse(gear.centre, gear.holeRadius, gear.holeRadius);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Lighter towards the upper left, each pixel one step up or down at random.
QImage speckledGround(QSize size)
{
    std::mt19937 random(20240611u);
    QImage ground(size, QImage::Format_RGB32);
    const int steps = static_cast<int>(groundBlues.size());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double fall = static_cast<double>(x + y) / (size.width() + size.height());
            int step = static_cast<int>(std::lround((1.0 - fall) * (steps - 2))) + 1;
            const unsigned draw = random() % 8u;
            if (draw == 0u)
                --step;
            else if (draw == 1u)
                ++step;
            ground.setPixel(x, y, groundBlues[static_cast<size_t>(std::clamp(step, 0, steps - 1))]);
        }
    }
    return ground;
}

void paintGear(QPainter &painter, const Gear &gear)
{
    const QPainterPath outline = gearOutline(gear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(shadowBlue));
    painter.drawPath(outline.translated(1.5, 1.5));

    // Lit from the upper left like the rest of the program's pictures.
    QLinearGradient face(gear.centre - QPointF(gear.outerRadius, gear.outerRadius),
                         gear.centre + QPointF(gear.outerRadius, gear.outerRadius));
    face.setColorAt(0.0, QColor(gearTones[0]));
    face.setColorAt(0.55, QColor(gearTones[1]));
    face.setColorAt(1.0, QColor(gearTones[3]));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(gearTones[6]), 0.8));
    painter.drawPath(outline);
}

} // namespace

QList<QRgb> aboutIconPalette()
{
    QList<QRgb> palette;
    for (QRgb blue : groundBlues)
        palette.append(blue);
    palette.append(shadowBlue);
    for (QRgb tone : gearTones)
        palette.append(tone);
    return palette;
}

QImage aboutIcon()
{
    QImage picture = speckledGround({48, 46});
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Gear &gear : gears)
        paintGear(painter, gear);
    painter.end();
    return picture;
}
