#pragma once
// The map on the screen: one control that shows the document's picture and draws every label over
// it, the centre label, the site labels, the MCS box and the gene labels, with the code that paints
// the map for Copy, print and the renderer, so the screen and every output agree. It finds the
// label under the pointer by its rectangle, for the status line's hints and for dragging.
//
// The picture is painted afresh whenever the document changes; a label that moves alone only has
// its leader figure drawn again. The figures are drawn with the inverting pen, so drawing a figure
// a second time with the same points erases it and the picture stays equal to a fresh one.

#include "Editing/MapDocument.h"
#include "Map/LabelLayout.h"
#include "Platform/RasterCanvas.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

class QPainter;

class TMapView : public QWidget {
    Q_OBJECT
public:
    // The 562 x 450 picture at (left, top) of the parent; it follows the document from now on.
    TMapView(QWidget* parent, int left, int top, Editing::TMapDocument& document);

    // The map font; the map is drawn anew in it.
    void SetMapFont(const QFont& font);
    const QFont& MapFont() const { return FFont; }

    // The picture without its labels: the backbone, the genes and the leader figures.
    const QImage& Picture() const { return FPicture; }
    // Every label as it is drawn now, in drawing order.
    const std::vector<Map::TPlacedLabel>& Labels() const { return FLabels; }
    // The topmost label at a point of the picture, if any.
    std::optional<Map::TLabelRef> LabelAt(QPoint point) const;
    // The centre label's bounds; empty while no plasmid is defined.
    QRect CentreBounds() const { return FCentre; }

    // Paints everything afresh from the document.
    void Redraw();

signals:
    // The status line's text for the place under the pointer.
    void HintChanged(const QString& hint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The hint of whatever the pointer meets first after it came in is shown, also when it was
    // shown the last time the pointer was here.
    void leaveEvent(QEvent* event) override;

private:
    int SlotOf(Map::TLabelRef label) const;
    // Draws or erases the label's leader figure, when it has one, and repaints what it covers.
    void InvertLeaderFigure(const Map::TPlacedLabel& label);
    void LabelMoved(Map::TLabelRef label);
    void ShowHintAt(QPoint point);

    Editing::TMapDocument& FDocument;
    QFont FFont;
    QImage FPicture;
    Platform::TRasterCanvas FCanvas;
    std::vector<Map::TPlacedLabel> FLabels;
    QRect FCentre;

    // The picture with the labels from `first` up to, not including, `last`: on white, or on
    // nothing when `transparent`.
    QImage LabelLayer(std::size_t first, std::size_t last, bool transparent) const;
    void PaintLabels(QPainter& painter, const QRect& area, std::size_t first, std::size_t last) const;

    // The label being dragged: its slot in FLabels, where the button went down, where the label
    // was then. Its leader figure is off the picture until the drop. Every other label stays where
    // it is, so the map beneath the label and the labels above it are drawn once, at the press,
    // and each step of the drag only puts the three together where the label was and is.
    struct TDrag {
        int Slot = 0;
        QPoint PressPos;
        QPoint StartCorner;
        QImage Below;
        QImage Above;
    };
    std::optional<TDrag> FDrag;
    QString FHint;
};
