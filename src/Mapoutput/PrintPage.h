#pragma once
// The printed page: the map picture scaled to three quarters of the page, and below it the author,
// the date and the notes. It paints on any device, so the page can be laid out and checked without
// a printer.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace Mapoutput {

struct TPageNotes {
    QString Author;
    QString Date;
    QStringList Lines;
};

// Left margins of the headings and of the notes lines, in device pixels.
constexpr int HeadingLeft = 30;
constexpr int NotesLineLeft = 10;

// The size of the printed picture: three quarters of the page width, or of the page height when the
// page is relatively wider than the picture; the picture keeps its proportion.
QSize PrintedPictureSize(QSize picture, QSize page);

// The step from one text line to the next for a character height of h device pixels.
int LineStep(int characterHeight);

// Paints the page with the painter's current font. Each text is placed by the top of its line.
void PrintPage(QPainter& painter, QSize page, const QImage& picture, const TPageNotes& notes);

} // namespace Mapoutput
