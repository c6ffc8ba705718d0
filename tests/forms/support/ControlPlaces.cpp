#include "ControlPlaces.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// GoogleTest prints Qt's values as raw bytes, so the failures spell them out themselves.
std::string Text(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}
std::string Text(const QPoint& point) { return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y()).toStdString(); }
std::string Text(const QWidget* widget) { return widget ? widget->metaObject()->className() : "no widget"; }

std::string NameOf(std::size_t row, const TControlPlace& place)
{
    std::string name = "row " + std::to_string(row + 1) + ": " + Text(place.Control);
    if (!place.Caption.isEmpty())
        name += " \"" + place.Caption.toStdString() + "\"";
    return name;
}

// The caption of a control that shows one; nothing for the others.
std::optional<QString> CaptionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return std::nullopt;
}

} // namespace

void ExpectControlPlaces(std::span<const TControlPlace> places, std::source_location caller)
{
    const testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()), "the table checked here");
    for (std::size_t row = 0; row < places.size(); ++row) {
        const TControlPlace& place = places[row];
        ASSERT_NE(place.Control, nullptr) << "row " << row + 1 << " has no control";
        const std::string name = NameOf(row, place);

        if (place.Geometry.isEmpty()) {
            const QPoint topLeft = place.Control->pos();
            EXPECT_EQ(topLeft, place.Geometry.topLeft())
                << name << " stands at " << Text(topLeft) << ", not " << Text(place.Geometry.topLeft());
        } else {
            const QRect geometry = place.Control->geometry();
            EXPECT_EQ(geometry, place.Geometry)
                << name << " stands at " << Text(geometry) << ", not " << Text(place.Geometry);
        }

        if (!place.Caption.isEmpty()) {
            const std::optional<QString> caption = CaptionOf(place.Control);
            if (caption) {
                EXPECT_EQ(*caption, place.Caption) << name << " reads \"" << caption->toStdString() << "\"";
            } else {
                ADD_FAILURE() << name << " shows no caption";
            }
        }

        if (place.Parent) {
            EXPECT_EQ(place.Control->parentWidget(), place.Parent)
                << name << " lies on a " << Text(place.Control->parentWidget()) << ", not on its "
                << Text(place.Parent);
        }
    }
}
