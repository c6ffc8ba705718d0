#pragma once
// The multiple cloning site dialog. Its list holds the MCS: entry 0 "MCS" carries the MCS box on
// the map, entries 1..n are the site names it lists.

#include "Platform/Controls.h"

#include <cstdint>

class TMCSDialog : public Platform::TForm {
    Q_OBJECT
public:
    TMCSDialog();

    Platform::TListBox* LstSite;

    // The MCS figure follows a new plasmid length or map kind; the box keeps its place.
    void ReCalcPoints();
    // Removes the MCS and its box.
    void DeleteAll();
    // The MCS after a fragment edit: kind 0 deleted a..b, kind 1 inserted b base pairs at a.
    void ModifyLength(std::int16_t a, std::int16_t b, std::uint8_t kind);
};

extern TMCSDialog* MCSDialog;
