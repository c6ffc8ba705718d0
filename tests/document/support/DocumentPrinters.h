#pragma once
// How failing checks print the document's values, beside Qt's and the platform's.

#include "TestPrinters.h"

#include <ostream>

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
