#pragma once
// The plasmid notes: author, date and free lines of text. The fields show the document's notes and
// give them back when the dialog closes.

#include "Editing/MapDocument.h"
#include "Platform/Controls.h"
#include "Platform/Memo.h"

class QLabel;

class TNoteDialog : public Platform::TForm {
    Q_OBJECT
    // The document the dialog shows and edits.
    Editing::TMapDocument& FDocument;

public:
    explicit TNoteDialog(Editing::TMapDocument& document);

    QLabel* Label3;
    QLabel* Label1;
    QLabel* Notes;
    Platform::TEdit* EdtAuthor;
    Platform::TEdit* EdtDate;
    Platform::TMemo* EdtNotes;
    Platform::TButton* Button3; // Done
    Platform::TButton* Button1; // Help

    void Button3Click();
    void Button1Click();

protected:
    void FormHide() override;

private:
    void ShowNotes();
};

extern TNoteDialog* NoteDialog;
