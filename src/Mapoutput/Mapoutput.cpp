#include "Mapoutput/Mapoutput.h"

#include "Drawform/Drawform.h"
#include "Map/MapPainter.h"
#include "Mapview/MapView.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Mapoutput {

QImage CaptureMap()
{
    // Painted from the document as the map view draws it, so the result is right also while the
    // window is covered or minimised.
    return Map::PaintMap(PlasmidForm->Document.Data(), PlasmidForm->Image1->MapFont(),
                         PlasmidForm->frameGeometry().size());
}

void Copy1Click() { QGuiApplication::clipboard()->setImage(CaptureMap()); }

} // namespace Mapoutput
