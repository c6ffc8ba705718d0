#pragma once
// The delete fragment dialog: the stretch between two positions is cut out; features move, shrink
// or vanish with the edit.

#include "Platform/Controls.h"

class TDeleteDialog : public Platform::TForm {
    Q_OBJECT
public:
    TDeleteDialog();
};

extern TDeleteDialog* DeleteDialog;
