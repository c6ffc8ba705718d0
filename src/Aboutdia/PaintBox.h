#pragma once
// A drawing surface without a paint handler of its own: what is drawn on it stays until it is drawn
// over or cleared. The drawing is kept in a pixmap, because a Qt widget paints only when asked to.

#include <QPixmap>
#include <QWidget>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(QWidget* parent, int left, int top, int width, int height);

    // What the box shows now.
    const QPixmap& Picture() const { return FPicture; }
    void Draw(QPoint at, const QPixmap& pixmap);
    // Back to the bare background of the parent panel.
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FPicture;
};
