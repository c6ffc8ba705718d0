#pragma once
// The plasmid's name, length and topology. The three controls of this dialog are the only place
// where they are kept; the length is read everywhere through RetLength. The dialog also keeps the
// centre label of the map and carries out Switch mode.

#include "Platform/Controls.h"

#include <cstdint>

class QCheckBox;
class QLabel;

class TParaDialog : public Platform::TForm {
    Q_OBJECT
public:
    TParaDialog();

    QLabel* Label1;
    QLabel* Label2;
    Platform::TEdit* PlasmidName;
    Platform::TEdit* PlasmidLength;
    QCheckBox* cbLinear;
    Platform::TButton* Button2; // OK
    Platform::TButton* Button1; // Cancel
    Platform::TButton* Button4; // Help

    // The plasmid length, or 0 when the length field does not hold a whole number from 1 to 32767.
    // Read once for each change of the field: every map point asks for it.
    std::int16_t RetLength() const { return FLength; }
    bool IsLinear() const;

    // Rebuilds the centre label from the name and length and centres it on the main window.
    void ParaDialogHide();
    void PlasmidLengthExit();
    void Button2Click();
    void Button1Click();
    void Button4Click();

protected:
    void FormHide() override { ParaDialogHide(); }
    // Closing the dialog from its title bar is Cancel: an invalid length must not stay behind with
    // the document commands enabled.
    void reject() override { Button1Click(); }

private:
    std::int16_t FLength = 0;
};

// Switch the ten document commands of the main window together.
void EnableCommands();
void DisableCommands();

extern TParaDialog* ParaDialog;
