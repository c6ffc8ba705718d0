/*
 * Keeps everything drawn in a pixmap of the box's size; Draw and Clear change that pixmap and
 * request a repaint, and paintEvent copies the exposed part to the widget.
 */
#include "Aboutdia/PaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent)
    , FPicture(width, height)
{
    setGeometry(left, top, width, height);
    // Qt then skips erasing the background before a paint, which paintEvent covers with the pixmap
    // anyway.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new QPixmap has undefined content, so it is filled before the first paint can show it.
    Clear();
}

void TPaintBox::Draw(QPoint at, const QPixmap& pixmap)
{
    QPainter painter(&FPicture);
    painter.drawPixmap(at, pixmap);
    update();
}

void TPaintBox::Clear()
{
    FPicture.fill(palette().color(QPalette::Window));
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawPixmap(event->rect(), FPicture, event->rect());
}
