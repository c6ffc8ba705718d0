#pragma once

#include <QImage>

// The program's window icon, drawn for a side of 32 or 16 pixels: a small plasmid map, a ring
// carrying a red arrow for a gene and a blue block for a marker.
QImage windowIcon(int side);
