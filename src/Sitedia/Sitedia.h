#pragma once
// The restriction sites dialog. Its list is the program's list of restriction sites: each entry's
// text is the site name and its object is the site's label on the map.

#include "Platform/Controls.h"

#include <cstdint>

class TSiteDialog : public Platform::TForm {
    Q_OBJECT
public:
    TSiteDialog();

    Platform::TListBox* LstSite;

    // Every site label back at its default place for its location, its figure drawn anew.
    void ReCalcLines();
    // Removes every site and its label.
    void DeleteAll();
    // Sites after a fragment edit: kind 0 deleted a..b, kind 1 inserted b base pairs after a.
    void ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind);
};

extern TSiteDialog* SiteDialog;
