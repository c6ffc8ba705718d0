#include "Mapoutput/PrintPage.h"

#include <QFontMetrics>
#include <QPainter>

namespace Mapoutput {

namespace {

constexpr double PageFraction = 0.75;
constexpr double LineStepFactor = 1.5;
const QString NotesIndent = QStringLiteral("        ");

// Truncation toward zero, as the layout rules are stated.
int Trunc(double value) { return static_cast<int>(value); }

void WriteLine(QPainter& painter, int x, int top, const QString& text)
{
    painter.drawText(x, top + painter.fontMetrics().ascent(), text);
}

} // namespace

QSize PrintedPictureSize(QSize picture, QSize page)
{
    const double w = picture.width();
    const double h = picture.height();
    const double pw = page.width();
    const double ph = page.height();
    if (h / w < ph / pw)
        return {Trunc(pw * PageFraction), Trunc(h / w * pw * PageFraction)};
    return {Trunc(w / h * ph * PageFraction), Trunc(ph * PageFraction)};
}

int LineStep(int characterHeight) { return Trunc(LineStepFactor * characterHeight); }

void PrintPage(QPainter& painter, QSize page, const QImage& picture, const TPageNotes& notes)
{
    const QSize printed = PrintedPictureSize(picture.size(), page);
    // A plain copy of the pixels: neither smoothed nor stored lossily (a PDF would take JPEG), so
    // lines and letters stay as crisp as on screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRect(QPoint(0, 0), printed), picture, picture.rect());

    // The text starts right under the picture; the line height is read again for every line.
    int y = printed.height();
    const auto nextLine = [&] { y += LineStep(painter.fontMetrics().height()); };
    WriteLine(painter, HeadingLeft, y, QStringLiteral("Author: ") + notes.Author);
    nextLine();
    WriteLine(painter, HeadingLeft, y, QStringLiteral("Date:   ") + notes.Date);
    nextLine();
    WriteLine(painter, HeadingLeft, y, QStringLiteral("Notes:"));
    for (const QString& line : notes.Lines) {
        nextLine();
        WriteLine(painter, NotesLineLeft, y, NotesIndent + line);
    }
}

} // namespace Mapoutput
