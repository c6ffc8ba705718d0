/*
 * Shows a bitmap that its canvas draws on: a change requests one update, and paintEvent copies
 * just the exposed part.
 */
#include "Platform/Image.h"

#include <QPaintEvent>
#include <QPainter>

namespace Platform {

TImage::TImage(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent)
    , FBitmap(width, height, QImage::Format_RGB32)
    , FCanvas(FBitmap)
{
    setGeometry(left, top, width, height);
    // QImage starts with uninitialised pixels.
    FBitmap.fill(Qt::white);
    FCanvas.OnChange = [this] {
        if (!FRepaintPending) {
            FRepaintPending = true;
            update();
        }
    };
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent* event)
{
    // Cleared here so that the next change can schedule a repaint again.
    FRepaintPending = false;
    QPainter painter(this);
    painter.drawImage(event->rect(), FBitmap, event->rect());
}

} // namespace Platform
