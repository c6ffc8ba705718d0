#pragma once
// The insert fragment dialog: base pairs inserted at a position; every feature moves with the edit.

#include "Platform/Controls.h"

class TAddDialog : public Platform::TForm {
    Q_OBJECT
public:
    TAddDialog();
};

extern TAddDialog* AddDialog;
