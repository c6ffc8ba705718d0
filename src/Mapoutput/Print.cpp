#include "Mapoutput/Mapoutput.h"
#include "Mapoutput/PrintPage.h"

#include "Platform/MessageBox.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

namespace Mapoutput {

namespace {

// With no printer installed, Qt's printer falls back to PDF output without a file name. Starting a
// page on it fails and leaves the printer marked busy, so that Print Setup could no longer send it
// to a file: such a printer is refused before anything starts.
bool HasDestination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

QString DestinationName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// The font a printer's canvas starts with: the 10-point system font at the printer's resolution.
QFont PrinterCanvasFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(10);
    return font;
}

QString JobTitle(const Document::TDocumentData& document)
{
    const QString name = document.Plasmid.Name.trimmed();
    return name.isEmpty() ? QStringLiteral("Orbimap") : QStringLiteral("Orbimap - ") + name;
}

TPageNotes NotesOf(const Document::TDocumentData& document)
{
    const Document::TNotes& notes = document.Notes;
    return {notes.Author, notes.Date, notes.Lines};
}

void ShowPrintFailure(const QPrinter& printer)
{
    Platform::ShowError(QStringLiteral("Printing to %1 failed.").arg(DestinationName(printer)));
}

} // namespace

void PrintMap(QPrinter& printer, const Document::TDocumentData& document, const QImage& picture)
{
    if (!HasDestination(printer)) {
        Platform::ShowError(QStringLiteral("No printer is installed. Choose Print Setup to print to a PDF file."));
        return;
    }
    printer.setDocName(JobTitle(document));

    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowPrintFailure(printer);
        return;
    }
    painter.setFont(PrinterCanvasFont());
    PrintPage(painter, QSize(printer.width(), printer.height()), picture, NotesOf(document));
    if (!painter.end())
        ShowPrintFailure(printer);
}

} // namespace Mapoutput
