#pragma once

#include <QImage>
#include <QPainter>

// The icon of a map file: a sheet of paper with a folded corner that carries the program's plasmid
// map, drawn into the square from (0, 0) to (side, side) of any paint device.
void paintDocumentIcon(QPainter &painter, double side);
QImage documentIcon(int side);
