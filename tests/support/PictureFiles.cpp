#include "PictureFiles.h"

#include "Processes.h"
#include "TestOutput.h"

#include <QFile>
#include <QStandardPaths>
#include <QtEndian>
#include <vector>

namespace {

constexpr int Reach = 2;
constexpr double Share = 0.95;
// Black, gray and the dark half of an antialiased edge.
constexpr int DarkBelow = 160;

std::optional<QString> Tool(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " is missing; make setup installs it";
        return std::nullopt;
    }
    return path;
}

QImage Ran(const TProcessRun& run, const QString& tool, const QString& picture)
{
    if (run.ExitCode != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << run.Err.toStdString();
        return {};
    }
    return QImage(picture);
}

std::vector<bool> DarkPixels(const QImage& picture)
{
    std::vector<bool> dark(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark[static_cast<std::size_t>(y * picture.width() + x)] = qGray(picture.pixel(x, y)) < DarkBelow;
    return dark;
}

struct TCover {
    int Dark = 0;
    int Near = 0;
    double Fraction() const { return Dark == 0 ? 1.0 : static_cast<double>(Near) / Dark; }
};

// How many of one picture's dark pixels have one of the other's within reach; those that have
// none are marked in the difference picture.
TCover Cover(const std::vector<bool>& from, const std::vector<bool>& to, QSize size, QImage& difference, QRgb mark)
{
    TCover cover;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * size.width() + x); };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (!from[at(x, y)])
                continue;
            ++cover.Dark;
            bool near = false;
            for (int dy = -Reach; dy <= Reach && !near; ++dy)
                for (int dx = -Reach; dx <= Reach && !near; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < size.width() && ny < size.height() && to[at(nx, ny)];
                }
            if (near)
                ++cover.Near;
            else
                difference.setPixel(x, y, mark);
        }
    return cover;
}

} // namespace

QImage RasteriseSvg(const QString& svgFile, QSize size)
{
    const std::optional<QString> tool = Tool(QStringLiteral("rsvg-convert"));
    if (!tool)
        return {};
    const QString picture = svgFile + QStringLiteral(".png");
    QStringList arguments{QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), picture, svgFile};
    if (size.isValid())
        arguments = QStringList{QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                                QString::number(size.height())}
            + arguments;
    return Ran(RunProcess(*tool, arguments), *tool, picture);
}

QImage RasterisePdf(const QString& pdfFile, int dpi)
{
    const std::optional<QString> tool = Tool(QStringLiteral("pdftoppm"));
    if (!tool)
        return {};
    const QString prefix = pdfFile + QStringLiteral("-page");
    return Ran(RunProcess(*tool, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                  QString::number(dpi), pdfFile, prefix}),
               *tool, prefix + QStringLiteral(".png"));
}

std::optional<QSize> PngDotsPerMetre(const QByteArray& png)
{
    // After the 8-byte signature, chunks of a 4-byte length, a 4-byte type, the data and a CRC.
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "pHYs" && length == 9 && at + 8 + length <= png.size()) {
            const char* data = png.constData() + at + 8;
            if (data[8] != 1) // the unit: 1 is the metre
                return std::nullopt;
            return QSize(static_cast<int>(qFromBigEndian<quint32>(data)), static_cast<int>(qFromBigEndian<quint32>(data + 4)));
        }
        if (type == "IDAT")
            return std::nullopt;
        at += 12 + length;
    }
    return std::nullopt;
}

testing::AssertionResult LiesOn(const QImage& drawing, const QImage& screen, const QString& name)
{
    if (drawing.size() != screen.size())
        return testing::AssertionFailure() << "the drawing is " << drawing.width() << " x " << drawing.height()
                                           << ", the screen picture " << screen.width() << " x " << screen.height();
    const std::vector<bool> drawn = DarkPixels(drawing);
    const std::vector<bool> shown = DarkPixels(screen);
    QImage difference(screen.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    const TCover ofScreen = Cover(shown, drawn, screen.size(), difference, qRgb(255, 0, 0));
    const TCover ofDrawing = Cover(drawn, shown, screen.size(), difference, qRgb(0, 0, 255));
    if (ofScreen.Fraction() >= Share && ofDrawing.Fraction() >= Share)
        return testing::AssertionSuccess();
    const QString base = TestOutputDir() + u'/' + name;
    drawing.save(base + QStringLiteral("-drawing.png"));
    screen.save(base + QStringLiteral("-screen.png"));
    difference.save(base + QStringLiteral("-far.png"));
    return testing::AssertionFailure() << ofScreen.Near << " of the screen's " << ofScreen.Dark
                                       << " dark pixels and " << ofDrawing.Near << " of the drawing's "
                                       << ofDrawing.Dark << " have a dark pixel of the other within " << Reach
                                       << " pixels; see " << base.toStdString() << "-far.png";
}
