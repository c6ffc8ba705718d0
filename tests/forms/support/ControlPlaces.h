#pragma once
// Checks that a form's controls stand where the form puts them: one table per form, one row per
// control, so a moved, resized, re-captioned or re-parented control names itself in the failure.

#include <QRect>
#include <QString>
#include <source_location>
#include <span>

class QWidget;

struct TControlPlace {
    QWidget* Control;
    QRect Geometry;            // an empty size: the control sizes itself to its text, only its top-left is checked
    QString Caption = {};      // when not empty: the text of the button, check box or label
    QWidget* Parent = nullptr; // when given: the control's parent widget
};

// One EXPECT per checked property, each naming the row and the control; a failure also points at
// the table's caller.
void ExpectControlPlaces(std::span<const TControlPlace> places,
                         std::source_location caller = std::source_location::current());
