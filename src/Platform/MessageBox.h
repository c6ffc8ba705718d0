#pragma once
// Modal message boxes with one OK button. Tests replace the shower with a recorder, so a message
// never blocks a test and every text and caption can be checked.

#include <QString>
#include <functional>

namespace Platform {

using TMessageShower = std::function<void(const QString& text, const QString& caption)>;

// A box with the text, the caption and an OK button, e.g. MessageBox("Must supply all values", " Error! ").
void MessageBox(const QString& text, const QString& caption);

// The caption of every input error of the program.
inline const QString ErrorCaption = QStringLiteral(" Error! ");

// The application's standard error box, for failures that end a command (file, printer, clipboard).
void ShowError(const QString& text);

// Replaces the shower; returns the previous one. An empty function restores the real boxes.
TMessageShower SetMessageShower(TMessageShower shower);

} // namespace Platform
