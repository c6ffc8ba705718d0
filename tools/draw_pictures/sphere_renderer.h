#pragma once

#include "helix_model.h"

#include <QImage>

#include <functional>
#include <vector>

// How a model of atoms is looked at: the model turns about its (vertical) z axis, and is seen
// from the side without perspective, the height `centreHeight` in the middle of the picture.
struct SphereView {
    int width = 0;
    int height = 0;
    double pixelsPerAngstrom = 1;
    double turnDegrees = 0;
    double centreHeight = 0;
};

// The colour of a lit surface point of a part; `light` runs from 0 (unlit) to about 1.35 on the
// brightest gloss.
using SurfaceColour = std::function<QRgb(HelixPart part, double light)>;

// Paints every atom as a lit, shaded sphere; at each point the nearest sphere wins, so near atoms
// cover far ones and touching atoms meet along their true line of intersection. Empty space is
// black.
QImage renderSpheres(const std::vector<Atom> &atoms, const SphereView &view,
                     const SurfaceColour &colourOf);
