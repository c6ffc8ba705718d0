#include "TestPrinters.h"

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }
} // namespace Platform
