#pragma once
// How failing checks print the program's own values.

#include "Platform/Canvas.h"

#include <QSize>
#include <QString>
#include <ostream>

// Texts as text, not as arrays of 16-bit units.
void PrintTo(const QString& text, std::ostream* os);
// Sizes as width x height.
void PrintTo(const QSize& size, std::ostream* os);

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os);
} // namespace Platform

namespace Document {
struct TSpan;
struct TCourse;
struct TSite;
// As start..end, and a gene's course as start -> end, "through 0" when it runs through position 0.
void PrintTo(const TSpan& span, std::ostream* os);
void PrintTo(const TCourse& course, std::ostream* os);
// A site by its name, location and label: "EcoRI at 396, label (12, 40) kept".
void PrintTo(const TSite& site, std::ostream* os);
} // namespace Document
