#pragma once
// The yes/no question asked before a defined plasmid is thrown away. Callers pass a key, the dialog
// picks the question; the answer is left in Tag (1 OK, 0 Cancel).

#include "Platform/Controls.h"

class QLabel;

class TAskDialog : public Platform::TForm {
    Q_OBJECT
public:
    TAskDialog();

    QLabel* TextPanel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Keys: "asknew" and "askexit".
    void Ask(const QString& key);
    void OKBtnClick();
    void CancelBtnClick();
};

extern TAskDialog* AskDialog;
