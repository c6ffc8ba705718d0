#include "TestPrinters.h"

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << " x " << size.height(); }

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }
} // namespace Platform
