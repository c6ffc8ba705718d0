#include "Aboutdia/Aboutdia.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
    : TForm(QStringLiteral("About Orbimap"), 416, 214, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
{
}
