#pragma once
// The map style an imported feature gets from its type, unless its /orbimap_style says otherwise:
//
//   type                   style   shape
//   CDS                    1       grey arrow
//   gene                   0       white arrow
//   promoter               3       white box with a direction arrow
//   terminator             5       black box with a direction arrow
//   rep_origin             7       grey box
//   any other              6       white box
//
// Every imported gene gets the genes dialog's first thickness above 0.

#include <QString>

#include <cstdint>

namespace Genbank {

inline constexpr std::int16_t ImportedThickness = 1;

std::int16_t StyleForType(const QString& type);

} // namespace Genbank
