// Gene shapes. Every shape is filled the same way: its outline is drawn in marker red, the inside
// is boundary-filled from a seed up to the red, and the outline is drawn again, in white to take
// the marker away and then in its final colour. The outline must therefore be closed to the pixel
// and the fill must start inside it: a fill that gets out paints the whole picture.
//
// Four kinds of gene need more care than the plain rules give them:
// - An arrow no longer than its head is its head alone. Its head is closed along its base for the
//   fill, so the fill stays inside the head, and its tail line is drawn after the fill.
// - A gene whose start equals its end is only its tail line, a stroke across the backbone: each of
//   its spans would otherwise become a whole circle.
// - A gene of thickness 0 has no inside and is not filled: its seed lies on its own outline.
// - A circular box narrower than three pixels is not filled either: its seed could lie beyond
//   one of its end lines (see MinFillWidth), and its outline covers it nearly whole anyway.

#include "Genedia/GeneStrokes.h"
#include "Genedia/GeneStyles.h"
#include "Genedia/Genedia.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

using Genedia::DrawGeneArc;
using Genedia::DrawLine;
using Genedia::DrawPolyline;
using Genedia::DrawSegment;
using Genedia::SetGenePen;
using Mapdraw::CircPoint;
using Mapdraw::LinPoint;
using Platform::RoundHalfEven;
using Platform::TColor;
using Platform::TPoint;

namespace {

int Length() { return ParaDialog->RetLength(); }

int Lowest(const TGeneObj* gene) { return std::min(gene->StartPos, gene->EndPos); }
int Highest(const TGeneObj* gene) { return std::max(gene->StartPos, gene->EndPos); }

// The head of a circular arrow is 2.2 % of the plasmid long, that of a linear one 3 %.
int CircHeadLength() { return RoundHalfEven(Length() * 0.022); }
int LinHeadLength() { return RoundHalfEven(Length() * 0.03); }

// The half width of an arrow head at its base.
int HeadHalfWidth(int halfWidth) { return RoundHalfEven(1.7 * halfWidth); }

// Where the circular head's base lies, a head length back from the end.
int CircHeadBase(const TGeneObj* gene)
{
    const int h = CircHeadLength();
    return gene->StartPos <= gene->EndPos ? gene->EndPos - h : gene->EndPos + h;
}

// An arrow no longer than its head: its head's base lies at or beyond its start.
bool IsCircHeadOnly(const TGeneObj* gene) { return std::abs(gene->EndPos - gene->StartPos) <= CircHeadLength(); }

// The exact middle of a circular gene on the backbone. The middle whole base pair would do on a long
// plasmid, but on a short one half a base pair is many pixels and can put the start of the fill on the tail line.
TPoint CircMiddle(const TGeneObj* gene)
{
    return Mapdraw::CircPointFor(2 * Length(), gene->StartPos + gene->EndPos, 0);
}

// The width along the backbone that a circular box needs for a fill. Cut to pixels, the fill's
// start point and each end line can lie up to a pixel and a half off their exact places across the
// box, so in a narrower box that point can end up beyond an end line.
constexpr double MinFillWidth = 3.0;

bool IsWideEnoughToFill(const TGeneObj* gene)
{
    return (Highest(gene) - Lowest(gene)) * 2 * std::numbers::pi * Mapdraw::BaseRadius / Length() >= MinFillWidth;
}

TPoint Centroid(TPoint a, TPoint b, TPoint c) { return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}; }

// The only stroke of a gene whose start equals its end.
void DrawStartStroke(TPoint outer, TPoint inner, TColor colour, int width)
{
    SetGenePen(colour, width);
    DrawSegment(outer, inner);
}

} // namespace

std::int16_t Genedia::HalfWidthFor(int style, int thickness)
{
    if (thickness == 0)
        return 0;
    int d = RoundHalfEven((thickness + 3) * 1.5);
    if (style != 0 && style != 3)
        --d;
    return static_cast<std::int16_t>(d);
}

void TGeneDialog::LoCalcGene(TGeneObj* gene)
{
    const int d = Genedia::HalfWidthFor(gene->Style, gene->Thickness);
    const int head = HeadHalfWidth(d);
    const int e = CircHeadBase(gene);
    gene->HalfWidth = static_cast<std::int16_t>(d);
    gene->StartOuter = CircPoint(gene->StartPos, d);
    gene->StartInner = CircPoint(gene->StartPos, -d);
    gene->EndPoint = CircPoint(gene->EndPos, 0);
    gene->BaseOuter = CircPoint(e, d);
    gene->BaseInner = CircPoint(e, -d);
    gene->HeadOuter = CircPoint(e, head);
    gene->HeadInner = CircPoint(e, -head);
}

void TGeneDialog::FillArea(TPoint seed, int style)
{
    Platform::TCanvas& canvas = Mapdraw::MapCanvas();
    canvas.Brush = {Genedia::FillColour(style), Platform::TBrushStyle::bsSolid};
    canvas.FloodFill(seed.x, seed.y, Platform::clRed);
}

void TGeneDialog::DrawArrow(TGeneObj* gene, TColor colour, int width)
{
    if (IsCircHeadOnly(gene)) {
        SetGenePen(colour, width);
        DrawPolyline({gene->BaseOuter, gene->HeadOuter, gene->EndPoint, gene->HeadInner, gene->BaseInner,
                      gene->BaseOuter});
        return;
    }
    // The body runs from the start to the head's base; the arcs end on the points where the tail
    // and the head begin, which closes the outline.
    const int e = CircHeadBase(gene);
    const int from = std::min<int>(gene->StartPos, e);
    const int to = std::max<int>(gene->StartPos, e);
    DrawGeneArc(from, to, gene->HalfWidth, colour, width);
    DrawGeneArc(from, to, -gene->HalfWidth, colour, width);
    SetGenePen(colour, width);
    DrawLine(gene->StartOuter, gene->StartInner);
    DrawPolyline({gene->BaseOuter, gene->HeadOuter, gene->EndPoint, gene->HeadInner, gene->BaseInner});
}

void TGeneDialog::ArrGenDraw(TGeneObj* gene)
{
    const TColor outline = Genedia::OutlineColour(gene->Style);
    const int width = Genedia::CircOutlineWidth(gene->Style);
    if (gene->StartPos == gene->EndPos) {
        DrawStartStroke(gene->StartOuter, gene->StartInner, outline, width);
        return;
    }
    const bool headOnly = IsCircHeadOnly(gene);
    DrawGeneArc(Lowest(gene), Highest(gene), 0, Platform::clWhite, 1);
    DrawArrow(gene, Platform::clRed, 2);
    if (gene->HalfWidth > 0)
        FillArea(headOnly ? Centroid(gene->HeadOuter, gene->HeadInner, gene->EndPoint) : CircMiddle(gene), gene->Style);
    DrawArrow(gene, Platform::clWhite, 2);
    DrawArrow(gene, outline, width);
    if (headOnly) {
        SetGenePen(outline, width);
        DrawSegment(gene->StartOuter, gene->StartInner);
    }
}

void TGeneDialog::DrawBlunt(TGeneObj* gene, TColor colour, int width)
{
    const int d = gene->HalfWidth;
    DrawGeneArc(Lowest(gene), Highest(gene), d, colour, width);
    DrawGeneArc(Lowest(gene), Highest(gene), -d, colour, width);
    SetGenePen(colour, width);
    DrawLine(gene->StartOuter, gene->StartInner);
    DrawLine(CircPoint(gene->EndPos, d), CircPoint(gene->EndPos, -d));
}

void TGeneDialog::BlnGenDraw(TGeneObj* gene)
{
    const TColor outline = Genedia::OutlineColour(gene->Style);
    const int width = Genedia::CircOutlineWidth(gene->Style);
    if (gene->StartPos == gene->EndPos) {
        DrawStartStroke(gene->StartOuter, gene->StartInner, outline, width);
        return;
    }
    DrawGeneArc(Lowest(gene), Highest(gene), 0, Platform::clWhite, 1);
    DrawBlunt(gene, Platform::clRed, 2);
    if (gene->HalfWidth > 0 && IsWideEnoughToFill(gene))
        FillArea(CircMiddle(gene), gene->Style);
    DrawBlunt(gene, Platform::clWhite, 2);
    DrawBlunt(gene, outline, width);
    if (Genedia::HasDirectionArrow(gene->Style))
        DrwSmCircArrow(gene);
}

void TGeneDialog::DrwSmCircArrow(TGeneObj* gene)
{
    const int s = gene->StartPos;
    const int e = gene->EndPos;
    const int d = gene->HalfWidth;
    const int q = RoundHalfEven(std::abs(s - e) * 0.25);
    const int k = RoundHalfEven(Length() * 0.01);
    int tip = 0;
    int base = 0;
    int shaftFrom = 0;
    int shaftTo = 0;
    if (s > e) {
        tip = e + q;
        base = tip + k;
        shaftFrom = base;
        shaftTo = s - q;
    } else {
        tip = e - q;
        base = tip - k;
        shaftFrom = s + q;
        shaftTo = base;
    }
    if (shaftFrom < shaftTo)
        DrawGeneArc(shaftFrom, shaftTo, d + 10, Platform::clBlack, 1);
    SetGenePen(Platform::clBlack, 1);
    const TPoint first = CircPoint(base, d + 13);
    DrawPolyline({first, CircPoint(tip, d + 10), CircPoint(base, d + 7), first});
}

void TGeneDialog::LinArrDraw(TGeneObj* gene)
{
    const int s = gene->StartPos;
    const int e = gene->EndPos;
    const int d = gene->HalfWidth;
    const TColor outline = Genedia::OutlineColour(gene->Style);
    if (s == e) {
        DrawStartStroke(LinPoint(s, -d), LinPoint(s, d), outline, 1);
        return;
    }
    const int k = LinHeadLength();
    const bool forward = e > s;
    const int b = forward ? e - k : e + k; // the head's base
    const int step = forward ? -2 : 2;     // from the tip into the head
    const int head = HeadHalfWidth(d);
    const TPoint p1 = LinPoint(s, -d);
    const TPoint p2 = LinPoint(s, d);
    const TPoint p3 = LinPoint(b, -d);
    const TPoint p4 = LinPoint(b, d);
    const TPoint p5 = LinPoint(b, -head);
    const TPoint p6 = LinPoint(b, head);
    const TPoint tip = LinPoint(e, 0);
    const bool headOnly = std::abs(e - s) < k;
    // One closed figure. Drawn as the body and the head apart, the corner where the body's lower
    // edge meets the head would stay unset, and where the body is no pixel long the fill gets out.
    const auto drawOutline = [&] {
        if (headOnly)
            DrawPolyline({p3, p5, tip, p6, p4, p3});
        else
            DrawPolyline({p1, p3, p5, tip, p6, p4, p2, p1});
    };

    SetGenePen(Platform::clWhite, 1);
    DrawLine(LinPoint(s, 0), tip);
    SetGenePen(Platform::clRed, 1);
    drawOutline();
    if (d > 0)
        FillArea({tip.x + step, tip.y}, gene->Style);
    // No white pass: the final outline covers the marker pixel for pixel.
    SetGenePen(outline, 1);
    drawOutline();
    if (headOnly)
        DrawSegment(p1, p2);
}

void TGeneDialog::LinBoxDraw(TGeneObj* gene)
{
    const int lo = Lowest(gene);
    const int hi = Highest(gene);
    const int d = gene->HalfWidth;
    const TColor outline = Genedia::OutlineColour(gene->Style);
    if (lo == hi) {
        DrawStartStroke(LinPoint(lo, -d), LinPoint(lo, d), outline, 1);
        return;
    }
    SetGenePen(Platform::clWhite, 1);
    DrawLine(LinPoint(lo, 0), LinPoint(hi, 0));
    const TPoint r1 = LinPoint(lo, -d);
    const TPoint r2 = LinPoint(lo, d);
    const TPoint r3 = LinPoint(hi, -d);
    const TPoint r4 = LinPoint(hi, d);
    SetGenePen(Platform::clRed, 1);
    DrawPolyline({r1, r2, r4, r3, r1});
    if (r1.x < r3.x && d > 0)
        FillArea({r1.x + 1, r1.y + 1}, gene->Style);
    SetGenePen(outline, 1);
    DrawPolyline({r1, r2, r4, r3, r1});
    if (Genedia::HasDirectionArrow(gene->Style))
        DrwSmLinArrow(gene);
}

void TGeneDialog::DrwSmLinArrow(TGeneObj* gene)
{
    const int s = gene->StartPos;
    const int e = gene->EndPos;
    const int d = gene->HalfWidth;
    const int q = RoundHalfEven(std::abs(e - s) * 0.25);
    const int k = RoundHalfEven(Length() * 0.02);
    const bool forward = e > s;
    const int shaftStart = forward ? s + q : s - q;
    const int tip = forward ? e - q : e + q;
    const int base = forward ? tip - k : tip + k;
    SetGenePen(Platform::clBlack, 1);
    DrawLine(LinPoint(shaftStart, -d - 10), LinPoint(base, -d - 10));
    const TPoint first = LinPoint(base, -d - 6);
    DrawPolyline({first, LinPoint(base, -d - 14), LinPoint(tip, -d - 10), first});
}
