#pragma once

#include <QImage>
#include <QPainter>

// The program's icon, the window's and the desktop's: a small plasmid map on a light disc, drawn
// into the square from (0, 0) to (side, side) of any paint device.
void paintWindowIcon(QPainter &painter, double side);
QImage windowIcon(int side);
