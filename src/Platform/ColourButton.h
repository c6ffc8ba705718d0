#pragma once
// A button for a feature's own colour. It shows the colour in effect in a small square beside its
// caption; its menu offers the default (the form names it: "Style colour", "Black") and any other
// colour from the colour dialog. What becomes of a choice is the form's: it is told the choice and
// shows the colour it keeps.

#include "Platform/Controls.h"
#include "Platform/Rgb.h"

#include <QColor>
#include <functional>
#include <optional>

class QAction;

namespace Platform {

class TColourButton : public TButton {
    Q_OBJECT
public:
    TColourButton(QWidget* parent, const QString& caption, const QString& defaultText, const QString& dialogTitle,
                  int left, int top, int width, int height);

    // The own colour shown, none for the default.
    const std::optional<TRgb>& Colour() const { return FColour; }
    // Shows the own colour, or none for the default, with the colour in effect in the square.
    void Show(const std::optional<TRgb>& colour, const QColor& inEffect);

    // The menu's two entries: the default, and the colour dialog, which starts at the colour in
    // effect; a cancelled dialog is no choice.
    QAction* DefaultColour;
    QAction* OtherColour;

    // The user's choice: a colour, or none for the default.
    std::function<void(const std::optional<TRgb>& colour)> OnChoose;

private:
    void Choose(const std::optional<TRgb>& colour);

    std::optional<TRgb> FColour;
    QColor FInEffect = Qt::black;
    QString FDialogTitle;
};

} // namespace Platform
