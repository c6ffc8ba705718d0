#pragma once
// The labels of the map view as the user meets them: where the view draws one, the mouse on the
// view in picture pixels, and the status line's text for a point. Header-only, for the tests of
// the program.

#include "Drawform/Drawform.h"
#include "Mapview/MapView.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QString>
#include <gtest/gtest.h>

namespace ViewLabels {

inline TMapView* View() { return PlasmidForm->Image1; }

// The label's bounds as the view draws it; empty, and a failure, when the view has no such label.
inline QRect Bounds(Map::TLabelRef label)
{
    for (const Map::TPlacedLabel& placed : View()->Labels())
        if (placed.Ref == label)
            return placed.Bounds;
    ADD_FAILURE() << "the view has no label of kind " << static_cast<int>(label.Kind) << " index " << label.Index;
    return {};
}

inline QRect SiteBounds(int index) { return Bounds({Map::TLabelKind::lkSite, index}); }

// A mouse event on the view at a point of the picture.
inline void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local(at);
    QMouseEvent event(type, local, View()->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(View(), &event);
}

// A point of the label that no label drawn over it hides, as the user grips it; a failure and the
// label's corner when others hide all of it.
inline QPoint VisiblePoint(Map::TLabelRef label)
{
    const QRect bounds = Bounds(label);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            if (View()->LabelAt({x, y}) == label)
                return {x, y};
    ADD_FAILURE() << "other labels hide all of the label";
    return bounds.topLeft();
}

// A press with the button on a visible point of the label, the pointer moved by `by` in two steps
// with the button held, the release.
inline void Drag(Map::TLabelRef label, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint from = VisiblePoint(label);
    Send(QEvent::MouseButtonPress, from, button, button);
    Send(QEvent::MouseMove, from + by / 2, Qt::NoButton, button);
    Send(QEvent::MouseMove, from + by, Qt::NoButton, button);
    Send(QEvent::MouseButtonRelease, from + by, button, Qt::NoButton);
}

// What the status line says once the pointer came to the point from far off every label.
inline QString HintAt(QPoint point)
{
    Send(QEvent::MouseMove, {-30000, -30000}, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    return PlasmidForm->StatusPanel->text();
}

} // namespace ViewLabels
