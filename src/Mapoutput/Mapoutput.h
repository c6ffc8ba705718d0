#pragma once
// The map as a picture, with every label, for the clipboard and the printer.

#include <QImage>

namespace Mapoutput {

// The 562 x 450 map area of the main window as shown, labels included, painted off-screen.
QImage CaptureMap();
// Edit > Copy: the captured map onto the clipboard as a picture.
void Copy1Click();
// One page: the map at three quarters of the page, then author, date and notes.
void PrintMap();

} // namespace Mapoutput
