#pragma once
// The delete fragment dialog: the stretch between two positions is cut out; the length shrinks and
// features move down, shrink or vanish with the edit.

#include "Platform/Controls.h"

#include <optional>

class QLabel;

class TDeleteDialog : public Platform::TForm {
    Q_OBJECT
public:
    TDeleteDialog();

    QLabel* Label1;
    QLabel* Label2;
    Platform::TEdit* Edit1; // start of the stretch
    Platform::TEdit* Edit2; // end of the stretch
    Platform::TButton* Button2; // Delete
    Platform::TButton* Button1; // Cancel
    Platform::TButton* Button4; // Help

    void Button2Click();
    void Button1Click();
    void Button4Click();
};

// Why the stretch start..end cannot be cut out of a plasmid of plasmidLength, or nothing when it can:
// both ends lie on the plasmid, in order, and at least one base pair remains.
std::optional<QString> DeleteRefusal(int plasmidLength, int start, int end);

extern TDeleteDialog* DeleteDialog;
