#include "Mapoutput/Mapoutput.h"

#include "Drawform/Drawform.h"

#include <QRegion>

namespace Mapoutput {

QImage CaptureMap()
{
    // The client area paints itself, its picture and every label over it into the bitmap, clipped
    // to the picture's rectangle: the same pixels the window shows, but composed off-screen, so the
    // result is right also while the window is covered or minimised, and the tool bar and status
    // line stay out of it.
    const QRect mapArea = PlasmidForm->Image1->geometry();
    QImage picture(mapArea.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    PlasmidForm->Client->render(&picture, QPoint(), QRegion(mapArea));
    return picture;
}

} // namespace Mapoutput
