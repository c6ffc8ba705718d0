#pragma once

#include <QImage>

#include <initializer_list>
#include <string_view>

// Tool-bar pictures are drawn pixel by pixel from rows of letters, one letter per pixel, so that
// every edge sits exactly on the pixel grid and nothing is smeared by antialiasing.
//
// Letters: '.' transparent, 'k' outline, 'w' white, 'l' light grey, 'g' grey, 'd' dark grey,
// 'Y' pale yellow, 'y' yellow, 'b' blue, 'r' red, 'R' dark red, 'i' light green, 'G' green.
QImage pixelArtImage(std::initializer_list<std::string_view> rows);

// The look of a picture on a disabled button: the same shape in light greys, pressed into the
// tool-bar with a white highlight along its lower right edges.
QImage disabledTwin(const QImage &picture);
