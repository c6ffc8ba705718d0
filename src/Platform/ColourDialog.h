#pragma once
// Qt's colour dialog. Tests replace the chooser, so that the dialog answers at once.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace Platform {

// What the dialog asks for: its title and the colour it starts with.
struct TColourRequest {
    QString Title;
    QColor Initial;
};

// The colour chosen, or nothing when cancelled.
using TColourChooser = std::function<std::optional<QColor>(const TColourRequest& request)>;

std::optional<QColor> ChooseColour(const TColourRequest& request);

// Replaces the chooser; returns the previous one. An empty function restores Qt's dialog.
TColourChooser SetColourChooser(TColourChooser chooser);

} // namespace Platform
