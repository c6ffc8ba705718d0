#pragma once

#include <QImage>
#include <QList>

// The 48 x 46 picture of the About box: three white gear wheels in mesh on a speckled blue
// ground, limited to aboutIconPalette().
QList<QRgb> aboutIconPalette();
QImage aboutIcon();
