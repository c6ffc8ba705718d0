#include "Mapoutput/Mapoutput.h"
#include "Mapoutput/PrintPage.h"

#include "Drawform/Drawform.h"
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

QString JobTitle()
{
    const QString name = PlasmidForm->Document.Data().Plasmid.Name.trimmed();
    return name.isEmpty() ? QStringLiteral("Orbimap") : QStringLiteral("Orbimap - ") + name;
}

TPageNotes CurrentNotes()
{
    const Document::TNotes& notes = PlasmidForm->Document.Data().Notes;
    return {notes.Author, notes.Date, notes.Lines};
}

void ShowPrintFailure(const QPrinter& printer)
{
    Platform::ShowError(QStringLiteral("Printing to %1 failed.").arg(DestinationName(printer)));
}

} // namespace

void PrintMap()
{
    const QImage picture = CaptureMap();
    QPrinter& printer = PlasmidForm->PrinterSetupDialog1.Printer();
    if (!HasDestination(printer)) {
        Platform::ShowError(QStringLiteral("No printer is installed. Choose Print Setup to print to a PDF file."));
        return;
    }
    printer.setDocName(JobTitle());

    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowPrintFailure(printer);
        return;
    }
    painter.setFont(PrinterCanvasFont());
    PrintPage(painter, QSize(printer.width(), printer.height()), picture, CurrentNotes());
    if (!painter.end())
        ShowPrintFailure(printer);
}

} // namespace Mapoutput
