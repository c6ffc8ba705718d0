#include "Platform/ColourButton.h"

#include "Platform/ColourDialog.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace Platform {

namespace {

constexpr int SwatchSize = 12;

// The colour in a square with a dark grey frame, so that white shows too.
QIcon Swatch(const QColor& colour)
{
    QPixmap square(SwatchSize, SwatchSize);
    square.fill(colour);
    QPainter painter(&square);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    return QIcon(square);
}

} // namespace

TColourButton::TColourButton(QWidget* parent, const QString& caption, const QString& defaultText,
                             const QString& dialogTitle, int left, int top, int width, int height)
    : TButton(parent, caption, left, top, width, height)
    , FDialogTitle(dialogTitle)
{
    setIconSize(QSize(SwatchSize, SwatchSize));
    auto* menu = new QMenu(this);
    DefaultColour = menu->addAction(defaultText);
    OtherColour = menu->addAction(QStringLiteral("&Other colour..."));
    setMenu(menu);
    connect(DefaultColour, &QAction::triggered, this, [this] { Choose(std::nullopt); });
    connect(OtherColour, &QAction::triggered, this, [this] {
        const std::optional<QColor> chosen = ChooseColour({FDialogTitle, FInEffect});
        if (chosen)
            Choose(TRgb{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                        static_cast<std::uint8_t>(chosen->blue())});
    });
    Show(std::nullopt, FInEffect);
}

void TColourButton::Show(const std::optional<TRgb>& colour, const QColor& inEffect)
{
    FColour = colour;
    FInEffect = inEffect;
    setIcon(Swatch(inEffect));
    setToolTip(colour ? HexName(*colour) : DefaultColour->text().remove(u'&'));
}

void TColourButton::Choose(const std::optional<TRgb>& colour)
{
    if (OnChoose)
        OnChoose(colour);
}

} // namespace Platform
