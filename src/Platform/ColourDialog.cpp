#include "Platform/ColourDialog.h"

#include <QApplication>
#include <QColorDialog>

namespace Platform {

namespace {

std::optional<QColor> RealChooser(const TColourRequest& request)
{
    const QColor chosen = QColorDialog::getColor(request.Initial, QApplication::activeWindow(), request.Title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

TColourChooser& Chooser()
{
    static TColourChooser chooser = RealChooser;
    return chooser;
}

} // namespace

std::optional<QColor> ChooseColour(const TColourRequest& request) { return Chooser()(request); }

TColourChooser SetColourChooser(TColourChooser chooser)
{
    TColourChooser previous = Chooser();
    Chooser() = chooser ? std::move(chooser) : TColourChooser(RealChooser);
    return previous;
}

} // namespace Platform
