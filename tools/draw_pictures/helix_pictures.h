#pragma once

#include <QImage>
#include <QList>

// The turning space-filling double helix of the animation and the larger one of the splash
// picture, both on black and limited to helixPalette().
constexpr int helixFrameCount = 17;

QList<QRgb> helixPalette();

// Frame `index` (0 .. helixFrameCount - 1) shows the helix turned by index / helixFrameCount of a
// full turn, so the frames loop without a jump.
QImage helixFrame(int index);

QImage splashHelix();
