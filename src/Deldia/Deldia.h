#pragma once
// The delete fragment dialog: the stretch between two positions is cut out; the length shrinks and
// features move down, shrink or vanish with the edit.

#include "Editing/MapDocument.h"
#include "Platform/Controls.h"


class QLabel;

class TDeleteDialog : public Platform::TForm {
    Q_OBJECT
    // The document the dialog shows and edits.
    Editing::TMapDocument& FDocument;

public:
    explicit TDeleteDialog(Editing::TMapDocument& document);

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

extern TDeleteDialog* DeleteDialog;
