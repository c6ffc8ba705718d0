#pragma once
// The restriction sites dialog. Its list is the program's list of restriction sites: each entry's
// text is the site name and its object is the site's label on the map. Every change is applied to
// the map at once, while the dialog is open: the changed site's line is erased, the site changed and
// its line drawn again. "Undo All" puts back the sites of the moment the dialog was shown.

#include "Document/PlaCodec.h"
#include "Platform/Controls.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class TRstSite;

class TSiteDialog : public Platform::TForm {
    Q_OBJECT
public:
    TSiteDialog();

    QLabel* LblSite;
    QLabel* LblLocation;
    // Tag: the entry a click last loaded into the fields, -1 when none.
    Platform::TListBox* LstSite;
    Platform::TButton* BtnDelete;
    Platform::TButton* BtnAddSite;
    QCheckBox* ChkLocation;
    Platform::TEdit* EdtName;
    // Tag: 1 while Enter pressed in this field is handled, otherwise 0.
    Platform::TEdit* EdtLocation;
    Platform::TButton* BtnCancel; // Undo All
    Platform::TButton* BtnUpdate; // OK
    Platform::TButton* BtnHelp;

    // The sites as they were when the dialog was shown, in list order, as map file site records
    // (label place (Left, Top - 37)). Taken at each showing, of any size, and dropped when the
    // dialog is hidden; the dialog's Tag holds the number of records.
    std::vector<Document::TPlaSite> Snapshot;

    void SiteDialogShow();
    void SiteDialogHide();
    void LstSiteClick();
    void BtnAddSiteClick();
    void BtnDeleteClick();
    void EdtNameKeyDown(int key);
    void EdtLocationKeyDown(int key);
    void ChkLocationClick();
    void BtnCancelClick();
    void BtnUpdateClick();
    void BtnHelpClick();

    // Services for the rest of the program, called while the dialog is closed.

    // Every site label back at its default place for its location, its line drawn anew. The picture
    // must hold every site's line drawn with the current points.
    void ReCalcLines();
    // Removes every site and its label, erasing their lines.
    void DeleteAll();
    // Sites after a fragment edit, once the new plasmid length is in place: kind 0 deleted a..b
    // (sites inside, both ends included, go; later ones move back by b - a), kind 1 inserted b base
    // pairs after a (later sites move on by b). Then ReCalcLines.
    void ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind);

    // The site of an entry as the map file and the undo snapshot keep it.
    Document::TPlaSite SiteRecord(int index) const;
    // A site label made from a record, at the record's place, its line drawn, appended to the list.
    void AppendSite(const Document::TPlaSite& record);

protected:
    void FormShow() override { SiteDialogShow(); }
    void FormHide() override { SiteDialogHide(); }

private:
    // Messages for empty fields and for a location that is not an integer; true when all is well.
    bool EdtCheck();
    // Copies the fields into the label and draws its line; neither erases nor validates.
    void LstSiteUpdate(TRstSite* label);
    void EdtEnter(int key);

    // The focused entry's label while that entry is selected, otherwise nullptr.
    TRstSite* SelectedFocusedSite() const;
    TRstSite* Site(int index) const;
    // Erases the entry's line, destroys its label and deletes the entry.
    void RemoveEntry(int index);
};

extern TSiteDialog* SiteDialog;
