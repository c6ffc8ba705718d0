#pragma once
// The multiple cloning site dialog. Its list shows the document's MCS: entry 0 "MCS" stands for
// the MCS itself, entries 1..n are the site names it lists. The list is empty exactly while the
// plasmid has no MCS, and an MCS always has a name: removing the last one removes the MCS.
//
// Every change goes to the document at once, so the map shows it, and each Enter, click or check
// is one step of the document's history. "&Undo All" puts back the MCS as the dialog found it, as
// one step that Edit > Undo takes back. The keys of Undo and Redo work while the dialog is open.

#include "Editing/MapDocument.h"
#include "Platform/Controls.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QLabel;

class TMCSDialog : public Platform::TForm {
    Q_OBJECT
    // The document the dialog shows and edits.
    Editing::TMapDocument& FDocument;

public:
    explicit TMCSDialog(Editing::TMapDocument& document);

    // Tag: the entry last clicked (-1 none); 0, the entry "MCS", makes Enter move the MCS.
    Platform::TListBox* LstSite;
    Platform::TButton* BtnDelete;
    Platform::TButton* BtnOk;
    Platform::TButton* BtnCancel; // Undo All
    Platform::TButton* BtnHelp;
    QLabel* Label3;
    Platform::TEdit* EdtName;
    QLabel* Label1;
    Platform::TEdit* EdtStart;
    QLabel* Label2;
    Platform::TEdit* EdtEnd;
    QCheckBox* ChkShow;

    void MCSDialogShow();
    void MCSDialogHide();
    void LstSiteClick();
    void EdtNameKeyDown(int key);
    void EdtStartKeyDown(int key);
    void EdtEndKeyDown(int key);
    // Runs on every change of ChkShow's state, by the user or by code.
    void ChkStartEndClick();
    void BtnDeleteClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnHelpClick();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the document's last step undone or redone, and the
    // fields loaded again from the entry they show.
    void UndoKeyDown();
    void RedoKeyDown();
    // The fields as a new plasmid's dialog shows them: empty, "Show start/end" clear, no entry
    // chosen. Nothing of the document changes.
    void ClearFields();

    // Enter applies the fields: first the name (creating the MCS when there is none), then, while
    // the entry "MCS" is current, the start and end.
    void EdtEnter(int key);
    // Reports the first problems with the fields; false when they must not be applied.
    bool EdtCheck();

protected:
    void FormShow() override { MCSDialogShow(); }
    void FormHide() override { MCSDialogHide(); }
    void FormActivate() override;

private:
    // The document's MCS into the list.
    void ShowMcs();
    // The names of entries 1..n.
    QStringList ListedNames() const;
    // A new MCS of one name; the document puts its box at its default place.
    Document::TMcs NewMcs(std::int16_t start, std::int16_t end, bool showStartEnd, const QString& name) const;
    // The start and end fields into the MCS when they pass the checks; true when they did.
    bool ApplyStartEnd(Document::TMcs& mcs);
    // After Undo or Redo: the check box shows the MCS's state, the fields the entry current in
    // the list as the document has it now, or nothing when no entry is current.
    void ReloadFields();
    // No entry chosen, and the name, start and end fields empty.
    void ClearEntryFields();
};

extern TMCSDialog* MCSDialog;
