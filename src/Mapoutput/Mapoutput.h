#pragma once
// The map as a picture: composed from the map bitmap and every label over it, for the clipboard,
// the printer and the command-line renderer.

#include <QImage>

namespace Mapoutput {

// The 562 x 450 map area of the main window exactly as shown, labels included, composed off-screen.
QImage CaptureMap();
// One page: the map at three quarters of the page, then author, date and notes.
void PrintMap();

} // namespace Mapoutput
