#pragma once
// Positions along the plasmid to pixels of the 562 x 450 map picture: pure functions of the plasmid
// length and the kind of map.

#include "Platform/Point.h"

#include <QPointF>
#include <cstdint>

namespace Document {
struct TDocumentData;
}

namespace Map {

using Platform::TPoint;

// The map picture; it lies 37 pixels below the top of the main window's client area, under the
// tool bar. Label places are points of the picture.
constexpr int PictureWidth = 562;
constexpr int PictureHeight = 450;
constexpr int PictureTop = 37;

constexpr int CentreX = 278;
constexpr int CentreY = 222;
constexpr int BaseRadius = 150;
constexpr int LinearLeft = 20;
constexpr int LinearWidth = 500;
constexpr int LinearBaseY = 300;

// The point at the angle of the position (0 at the top, growing clockwise on the screen) on the
// circle of radius 150 + offset around (278, 222), exactly ...
QPointF ExactCircPoint(int length, int position, int offset);
// ... and with both coordinates truncated toward zero, as the pixels of the map take it.
TPoint CircPointFor(int length, int position, int offset);

// The point at x = 20 + position * 500 / length and y = 300 + offset, exactly ...
QPointF ExactLinPoint(int length, int position, int offset);
// ... and with x = 20 + Round(position * 500 / length).
TPoint LinPointFor(int length, int position, int offset);

// Where the positions of one plasmid lie: its length and its kind of map.
struct TMapScale {
    int Length = 0;
    bool Linear = false;

    TPoint Circ(int position, int offset) const { return CircPointFor(Length, position, offset); }
    TPoint Lin(int position, int offset) const { return LinPointFor(Length, position, offset); }
    // Circ or Lin, as the kind of map asks.
    TPoint At(int position, int offset) const { return Linear ? Lin(position, offset) : Circ(position, offset); }
    // The exact point that At cuts to a pixel.
    QPointF ExactAt(int position, int offset) const
    {
        return Linear ? ExactLinPoint(Length, position, offset) : ExactCircPoint(Length, position, offset);
    }
};

// The scale of the document's plasmid.
TMapScale ScaleOf(const Document::TDocumentData& document);

} // namespace Map
