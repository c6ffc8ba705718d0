#pragma once

#include <QImage>

// The 16 x 16 pictures of the tool-bar buttons, in full colour; each has a disabled twin made by
// disabledTwin().
QImage newPicture();
QImage loadPicture();
QImage savePicture();
QImage printPicture();
QImage switchPicture();
