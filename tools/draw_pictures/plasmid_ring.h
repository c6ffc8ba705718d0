#pragma once

#include <QPainter>

// The small plasmid map that both icons carry: a ring with a red arrow for a gene and a blue block
// for a marker. `unit` is a 32nd of the window icon's side; the ring's radius is 10.5 units.
void paintPlasmidRing(QPainter &painter, QPointF centre, double unit);
