#pragma once
// The About box: the program's name and version and a small animation of a turning DNA helix.

#include "Platform/Controls.h"

class TAboutBox : public Platform::TForm {
    Q_OBJECT
public:
    TAboutBox();
};

extern TAboutBox* AboutBox;
