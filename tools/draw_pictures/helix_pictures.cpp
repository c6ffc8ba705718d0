#include "helix_pictures.h"

#include "helix_model.h"
#include "sphere_renderer.h"

#include <array>
#include <cmath>

namespace {

// Each part shades through five tones from deep shadow to gloss; with black that makes sixteen.
constexpr int tonesPerPart = 5;
using Tones = std::array<QRgb, tonesPerPart>;

const Tones firstBackboneTones{qRgb(0x0c, 0x1c, 0x5c), qRgb(0x18, 0x3a, 0xa0),
                               qRgb(0x2c, 0x62, 0xd8), qRgb(0x62, 0x9a, 0xf4),
                               qRgb(0xc0, 0xdc, 0xff)};
const Tones secondBackboneTones{qRgb(0x5c, 0x0c, 0x0a), qRgb(0xa0, 0x1c, 0x14),
                                qRgb(0xd8, 0x3c, 0x24), qRgb(0xf4, 0x80, 0x5c),
                                qRgb(0xff, 0xd4, 0xbc)};
const Tones baseTones{qRgb(0x48, 0x3c, 0x08), qRgb(0x8c, 0x78, 0x12), qRgb(0xc8, 0xac, 0x22),
                      qRgb(0xee, 0xd8, 0x4c), qRgb(0xff, 0xf6, 0xb8)};

// The light value at which each tone is reached; in between the colour blends.
constexpr std::array<double, tonesPerPart> toneLights{0.15, 0.35, 0.58, 0.82, 1.1};

const Tones &tonesOf(HelixPart part)
{
    switch (part) {
    case HelixPart::FirstBackbone: return firstBackboneTones;
    case HelixPart::SecondBackbone: return secondBackboneTones;
    case HelixPart::Bases: break;
    }
    return baseTones;
}

QRgb blend(QRgb from, QRgb to, double share)
{
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)),
                mix(qBlue(from), qBlue(to)));
}

QRgb surfaceColour(HelixPart part, double light)
{
    const Tones &tones = tonesOf(part);
    if (light <= 0.0)
        return qRgb(0, 0, 0);
    if (light < toneLights[0])
        return blend(qRgb(0, 0, 0), tones[0], light / toneLights[0]);
    for (int tone = 1; tone < tonesPerPart; ++tone) {
        if (light < toneLights[tone]) {
            const double share =
                (light - toneLights[tone - 1]) / (toneLights[tone] - toneLights[tone - 1]);
            return blend(tones[tone - 1], tones[tone], share);
        }
    }
    return tones[tonesPerPart - 1];
}

// Enough base pairs to run past the top and bottom edges of a picture of this height.
std::vector<Atom> atomsFilling(const SphereView &view)
{
    const double halfHeight = view.height / 2.0 / view.pixelsPerAngstrom;
    const double lowest = (view.centreHeight - halfHeight) / helixRisePerPair;
    const double highest = (view.centreHeight + halfHeight) / helixRisePerPair;
    const int first = static_cast<int>(std::floor(lowest)) - 2;
    const int last = static_cast<int>(std::ceil(highest)) + 2;
    return doubleHelixAtoms(first, last);
}

QImage renderHelix(const SphereView &view)
{
    return renderSpheres(atomsFilling(view), view, surfaceColour);
}

} // namespace

QList<QRgb> helixPalette()
{
    QList<QRgb> palette{qRgb(0, 0, 0)};
    for (const Tones *tones : {&firstBackboneTones, &secondBackboneTones, &baseTones})
        for (QRgb tone : *tones)
            palette.append(tone);
    return palette;
}

QImage helixFrame(int index)
{
    SphereView view;
    view.width = 128;
    view.height = 131;
    view.pixelsPerAngstrom = 3.6;
    view.turnDegrees = 360.0 * index / helixFrameCount;
    return renderHelix(view);
}

QImage splashHelix()
{
    SphereView view;
    view.width = 248;
    view.height = 264;
    view.pixelsPerAngstrom = 6.0;
    view.turnDegrees = 20.0;
    return renderHelix(view);
}
