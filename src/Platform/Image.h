#pragma once
// A picture control: shows a bitmap and lends its canvas for drawing on it. The canvas keeps its pen
// and brush between drawing steps; every change of the bitmap schedules a repaint.

#include "Platform/RasterCanvas.h"

#include <QImage>
#include <QWidget>

namespace Platform {

class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget* parent, int left, int top, int width, int height);

    QImage& Bitmap() { return FBitmap; }
    const QImage& Bitmap() const { return FBitmap; }
    TCanvas& Canvas() { return FCanvas; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FBitmap;
    TRasterCanvas FCanvas;
    // A redraw changes the bitmap in many steps; the control repaints once for all of them.
    bool FRepaintPending = false;
};

} // namespace Platform
