#pragma once
// How failing checks print the program's own values.

#include "Platform/Canvas.h"

#include <ostream>

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os);
} // namespace Platform
