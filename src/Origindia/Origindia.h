#pragma once
// The set origin dialog of circular maps: the position typed becomes position 0, and every feature
// turns with it round the circle.

#include "Editing/MapDocument.h"
#include "Platform/Controls.h"

class QLabel;

class TOriginDialog : public Platform::TForm {
    Q_OBJECT
    // The document the dialog shows and edits.
    Editing::TMapDocument& FDocument;

public:
    explicit TOriginDialog(Editing::TMapDocument& document);

    QLabel* Label1;
    Platform::TEdit* Edit1; // the position that becomes 0
    // What the map does with it.
    QLabel* Label2;
    Platform::TButton* Button2; // Set
    Platform::TButton* Button1; // Cancel
    Platform::TButton* Button4; // Help

    // Set, and Enter in the field: a position within the plasmid is set as the origin and the
    // dialog closes; anything else is refused in the error box and the dialog stays open.
    void Button2Click();
    void Button1Click();
    void Button4Click();

protected:
    // A position set once means another turn when it is set again: the field starts empty.
    void FormShow() override;
};

extern TOriginDialog* OriginDialog;
