#pragma once
// The multiple cloning site dialog. Its list holds the MCS: entry 0 "MCS" carries the MCS box on
// the map, entries 1..n are the site names it lists. The list is empty exactly while the plasmid
// has no MCS, and an MCS always has a name: removing the last one removes the MCS.
//
// Every change reaches the map at once: the figure is erased with its old points, the MCS changed
// and the figure drawn with the new points. "&Undo All" puts back the MCS as the dialog found it.

#include "Platform/Canvas.h"
#include "Platform/Controls.h"

#include <QString>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class TMcsSite;

class TMCSDialog : public Platform::TForm {
    Q_OBJECT
public:
    TMCSDialog();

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

    // The MCS box, or nullptr while the plasmid has no MCS.
    TMcsSite* Mcs() const;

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

    // Enter applies the fields: first the name (creating the MCS when there is none), then, while
    // the entry "MCS" is current, the start and end.
    void EdtEnter(int key);
    // Reports the first problems with the fields; false when they must not be applied.
    bool EdtCheck();

    // The anchor points of the box for its start and end on the current map, with the default
    // place of a new box (200 pixels left or right of the picture's middle). Draws nothing.
    void McsPoints(TMcsSite* mcs);
    // The names label from the list, the box's size and its figure.
    void UpdateMcsSize();
    // Removes the MCS: its figure, its box and every entry. The list must not be empty.
    void LstSiteClear();

    // The MCS figure follows a new plasmid length or map kind; the box keeps its place.
    void ReCalcPoints();
    // Removes the MCS and its box.
    void DeleteAll();
    // The MCS after a fragment edit: kind 0 deleted a..b, kind 1 inserted b base pairs at a. The old
    // figure is left to the full redraw that follows every fragment edit.
    void ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind);

protected:
    void FormShow() override { MCSDialogShow(); }
    void FormHide() override { MCSDialogHide(); }

public:
    // Makes the box with its points, caption and names label, draws its figure and enters it as
    // the list's entry "MCS". A place given is where the box goes instead of its default place.
    TMcsSite* CreateMcs(std::int16_t start, std::int16_t end, bool showStartEnd, const QString& caption,
                        std::optional<Platform::TPoint> place);

private:
    void ApplyStartEnd();
};

extern TMCSDialog* MCSDialog;
