// File > Export picture and Edit > Copy: the map as an SVG drawing, a PDF page or a PNG picture,
// into a file or onto the clipboard.

#include "Drawform/Drawform.h"
#include "Export/PictureExport.h"
#include "Mapview/MapView.h"
#include "Platform/MessageBox.h"
#include "Platform/Modal.h"
#include "Platform/Question.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSpinBox>

namespace {

using Export::TPictureFormat;

const QString SvgFilter = QStringLiteral("SVG picture (*.svg)");
const QString PdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString PngFilter = QStringLiteral("PNG picture (*.png)");

// The map as the window shows it: the current document, the map font and the window's outer size.
Export::TPictureSource CurrentPicture()
{
    return {PlasmidForm->Document.Data(), PlasmidForm->Image1->MapFont(), PlasmidForm->Image1->WindowOuterSize()};
}

// The size of a PNG picture: a scale of the screen picture and the resolution that gives its
// printed size.
class TPngSizeDialog : public QDialog {
public:
    explicit TPngSizeDialog(QWidget* parent)
        : QDialog(parent)
        , Scale(new QComboBox(this))
        , Resolution(new QSpinBox(this))
        , PrintedSize(new QLabel(this))
    {
        setWindowTitle(QStringLiteral("PNG picture"));
        for (const int scale : {1, 2, 4, 8})
            Scale->addItem(QStringLiteral("%1 x (%2 x %3 pixels)")
                               .arg(scale)
                               .arg(scale * Map::PictureWidth)
                               .arg(scale * Map::PictureHeight),
                           scale);
        Resolution->setRange(Export::MinDpi, Export::MaxDpi);
        Resolution->setSuffix(QStringLiteral(" dpi"));
        Resolution->setValue(Export::ScreenDpi);
        // A larger picture prints at the same size as the screen picture until another resolution
        // is given for it.
        connect(Scale, &QComboBox::currentIndexChanged, this,
                [this] { Resolution->setValue(Export::ScreenDpi * Options().Scale); });
        connect(Resolution, &QSpinBox::valueChanged, this, [this] { ShowPrintedSize(); });
        ShowPrintedSize();

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("Scale:"), Scale);
        layout->addRow(QStringLiteral("Resolution:"), Resolution);
        layout->addRow(QStringLiteral("Printed size:"), PrintedSize);
        layout->addRow(buttons);
    }

    Export::TPngOptions Options() const { return {Scale->currentData().toInt(), Resolution->value()}; }

private:
    void ShowPrintedSize()
    {
        const Export::TPngOptions options = Options();
        const auto centimetres = [&options](int pixels) {
            return QString::number(pixels * options.Scale * 2.54 / options.Dpi, 'f', 1);
        };
        PrintedSize->setText(QStringLiteral("%1 x %2 cm").arg(centimetres(Map::PictureWidth), centimetres(Map::PictureHeight)));
    }

    QComboBox* Scale;
    QSpinBox* Resolution;
    QLabel* PrintedSize;
};

// The PNG picture's size, asked once a PNG picture is chosen; nothing when cancelled. The dialog
// lives for the whole run, so that it offers the last size again.
std::optional<Export::TPngOptions> AskPngSize()
{
    static TPngSizeDialog* const dialog = new TPngSizeDialog(PlasmidForm);
    if (Platform::ExecModal(*dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog->Options();
}

// The type chosen in the file dialog.
TPictureFormat FormatOfFilter(const QString& filter)
{
    if (filter == PdfFilter)
        return TPictureFormat::Pdf;
    return filter == PngFilter ? TPictureFormat::Png : TPictureFormat::Svg;
}

// The file dialog asked whether to replace the name chosen in it; a name the chosen type's
// extension was added to is asked about here.
bool MayWrite(const QString& fileName, const QString& chosenName)
{
    if (fileName == chosenName || !QFileInfo::exists(fileName))
        return true;
    return Platform::AskYesNo(
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(fileName).fileName()),
        QStringLiteral("Export picture"));
}

} // namespace

void TPlasmidForm::ExportPicture1Click()
{
    Platform::TFileDialog& dialog = PictureDialog1;
    dialog.Title = QStringLiteral("Export picture");
    dialog.Filters = {SvgFilter, PdfFilter, PngFilter};
    if (!dialog.Filters.contains(dialog.Filter))
        dialog.Filter = SvgFilter;
    if (!dialog.Execute())
        return;
    const TPictureFormat chosen = FormatOfFilter(dialog.Filter);
    const QString fileName = Export::PictureFileName(dialog.FileName, chosen);
    if (!MayWrite(fileName, dialog.FileName))
        return;
    dialog.FileName = fileName;
    const TPictureFormat format = Export::FormatOfFileName(fileName).value_or(chosen);
    Export::TPngOptions png;
    if (format == TPictureFormat::Png) {
        const std::optional<Export::TPngOptions> size = AskPngSize();
        if (!size)
            return;
        png = *size;
    }
    if (const QString problem = Export::WritePicture(dialog.FileName, format, CurrentPicture(), png); !problem.isEmpty())
        Platform::ShowError(QStringLiteral("Unable to export \"%1\": %2").arg(dialog.FileName, problem));
}

void TPlasmidForm::Copy1Click()
{
    // The bitmap as it always was, for programs that take a picture, and beside it the same map as
    // a vector drawing and as a PNG file, for drawing and office programs.
    const QImage picture = MapPicture();
    auto* copied = new QMimeData;
    copied->setImageData(picture);
    copied->setData(QStringLiteral("image/png"), Export::PngBytes(picture, Export::ScreenDpi));
    const Export::TPictureSource source = CurrentPicture();
    copied->setData(QStringLiteral("image/svg+xml"),
                  Export::SvgBytes(Map::MapFigure(source.Document, source.Font, source.WindowOuterSize),
                                   source.Document.Plasmid.Name));
    QGuiApplication::clipboard()->setMimeData(copied);
}
