/*
 * Turns rows of letters into small ARGB images and derives a greyed version from a finished
 * picture. pixelArtImage looks up each letter's colour and throws std::invalid_argument on an
 * unknown letter or uneven rows, so a typing slip stops the run. disabledTwin works on any image:
 * it needs only the alpha, which gives the shape, and the brightness, which gives the grey.
 */
#include "pixel_art.h"

#include <QColor>

#include <stdexcept>
#include <string>

namespace {

// Case matters: 'g' is grey but 'G' is green. Only '.' is transparent, and disabledTwin relies on
// that to find the shape.
QRgb colourOfLetter(char letter)
{
    switch (letter) {
    case '.': return qRgba(0, 0, 0, 0);
    case 'k': return qRgb(0x20, 0x20, 0x20);
    case 'w': return qRgb(0xff, 0xff, 0xff);
    case 'l': return qRgb(0xe4, 0xe4, 0xe4);
    case 'g': return qRgb(0xc0, 0xc0, 0xc0);
    case 'd': return qRgb(0x80, 0x80, 0x80);
    case 'Y': return qRgb(0xff, 0xec, 0x9a);
    case 'y': return qRgb(0xf4, 0xc8, 0x48);
    case 'b': return qRgb(0x2e, 0x5c, 0xc8);
    case 'r': return qRgb(0xe0, 0x1c, 0x14);
    case 'R': return qRgb(0x88, 0x08, 0x08);
    case 'i': return qRgb(0x8c, 0xe0, 0x7c);
    case 'G': return qRgb(0x24, 0xa8, 0x24);
    default: break;
    }
    throw std::invalid_argument(std::string("unknown pixel letter '") + letter + "'");
}

// Rec. 601 weights: a grey of the same brightness as the colour appears to the eye.
int brightnessOf(QRgb colour)
{
    // The weights add up to 1000, so the result stays within 0 to 255; the red of 'r' (224, 28,
    // 20) gives 85692 / 1000 = 85.
    return (qRed(colour) * 299 + qGreen(colour) * 587 + qBlue(colour) * 114) / 1000;
}

} // namespace

QImage pixelArtImage(std::initializer_list<std::string_view> rows)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width that the others must match; an empty list gives a null image.
    const int width = height == 0 ? 0 : static_cast<int>(rows.begin()->size());
    QImage image(width, height, QImage::Format_ARGB32);
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("pixel rows differ in length");
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colourOfLetter(row[static_cast<size_t>(x)]));
        ++y;
    }
    return image;
}

QImage disabledTwin(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage twin(source.size(), QImage::Format_ARGB32);
    twin.fill(Qt::transparent);
    // Positions outside the picture count as transparent, so the look to the upper left is valid
    // in row and column 0.
    const auto opaque = [&source](int x, int y) {
        return source.valid(x, y) && qAlpha(source.pixel(x, y)) > 0;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (opaque(x, y)) {
                // Squeeze the brightness into the upper part of the grey scale: outlines stay
                // readable as mid grey, light areas fade towards the tool-bar colour.
                const int grey = 0x88 + brightnessOf(source.pixel(x, y)) * (0xf4 - 0x88) / 0xff;
                // Black becomes 136 and white 244; the outline letter 'k' has brightness 32,
                // giving 136 + 32 * 108 / 255 = 149.
                twin.setPixel(x, y, qRgb(grey, grey, grey));
            } else if (opaque(x - 1, y - 1)) {
                // The highlight falls only on empty pixels, so a shape touching the right or
                // bottom border gets none beyond it.
                twin.setPixel(x, y, qRgb(0xff, 0xff, 0xff));
            }
        }
    }
    return twin;
}
