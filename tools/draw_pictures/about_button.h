#pragma once

#include <QImage>

// The 26 x 26 picture on the About button: a DNA double helix lying corner to corner.
QImage aboutButtonPicture();
