#include "TestPrinters.h"

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }
} // namespace Platform
