#pragma once
// Dragging a control with the mouse: the control follows the pointer while the button that pressed
// it is held, and the drop handler runs once when the button is released. This takes the place of
// a window system's move loop, which returns when the user lets go.

#include <QPoint>
#include <functional>

class QWidget;

namespace Platform {

// Starts following the mouse; globalPressPos is where the button went down on the control.
void BeginDrag(QWidget* control, QPoint globalPressPos, std::function<void()> onDrop);

} // namespace Platform
