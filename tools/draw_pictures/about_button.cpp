#include "about_button.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr int pictureSize = 26;
constexpr double helixLength = 27.0;
constexpr double helixAmplitude = 5.0;
constexpr double turns = 1.5;
constexpr int rungCount = 9;
constexpr int stepsPerStrand = 60;

// Local axes: the helix runs along x; y is its width across the picture; `depth` > 0 in front.
struct HelixPoint {
    QPointF position;
    double depth;
};

HelixPoint strandPoint(double along, double strandPhase)
{
    const double angle = 2.0 * std::numbers::pi * turns * along / helixLength + strandPhase;
    return {{along - helixLength / 2.0, helixAmplitude * std::sin(angle)}, std::cos(angle)};
}

struct Strand {
    double phase;
    QColor front;
    QColor back;
};

const Strand strands[2] = {
    {0.0, QColor(0x24, 0x58, 0xd0), QColor(0x6c, 0x88, 0xcc)},
    {std::numbers::pi, QColor(0xd8, 0x24, 0x18), QColor(0xcc, 0x7c, 0x74)},
};

void paintStrandPieces(QPainter &painter, const Strand &strand, bool front)
{
    QPen pen(front ? strand.front : strand.back, front ? 2.7 : 2.2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    for (int step = 0; step < stepsPerStrand; ++step) {
        const double from = helixLength * step / stepsPerStrand;
        const double to = helixLength * (step + 1) / stepsPerStrand;
        const HelixPoint a = strandPoint(from, strand.phase);
        const HelixPoint b = strandPoint(to, strand.phase);
        if ((a.depth + b.depth > 0.0) == front)
            painter.drawLine(a.position, b.position);
    }
}

void paintRungs(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x80, 0x6c, 0x20), 1.4, Qt::SolidLine, Qt::FlatCap));
    for (int rung = 0; rung < rungCount; ++rung) {
        const double along = helixLength * (rung + 0.5) / rungCount;
        painter.drawLine(strandPoint(along, strands[0].phase).position,
                         strandPoint(along, strands[1].phase).position);
    }
}

} // namespace

QImage aboutButtonPicture()
{
    QImage picture(pictureSize, pictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pictureSize / 2.0, pictureSize / 2.0);
    painter.rotate(-45.0);
    // Far halves first, then the rungs between, then the near halves over both.
    for (const Strand &strand : strands)
        paintStrandPieces(painter, strand, false);
    paintRungs(painter);
    for (const Strand &strand : strands)
        paintStrandPieces(painter, strand, true);
    painter.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}
