#pragma once
// Picture files as other programs read them: an SVG drawing rasterised by librsvg, a PDF page by
// Poppler, the resolution a PNG file stores; and whether one picture lies on another.

#include "TestPrinters.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

// The SVG file drawn at the size (an invalid size: its own) by rsvg-convert on white; a null
// picture, and a test failure, when it cannot be drawn.
QImage RasteriseSvg(const QString& svgFile, QSize size);
// The first page of the PDF file drawn by pdftoppm at the resolution.
QImage RasterisePdf(const QString& pdfFile, int dpi);

// The resolution stored in a PNG file's pHYs chunk, in dots per metre across and down; none when
// the file has no such chunk or gives it in no unit.
std::optional<QSize> PngDotsPerMetre(const QByteArray& png);

// Whether the drawing lies on the screen picture: at least 95 % of the screen picture's dark pixels
// have a dark pixel of the drawing within 2 pixels, and at least 95 % of the drawing's dark pixels
// one of the screen picture's. On a failure both pictures and their difference are written into
// the running test's output folder.
testing::AssertionResult LiesOn(const QImage& drawing, const QImage& screen, const QString& name);
