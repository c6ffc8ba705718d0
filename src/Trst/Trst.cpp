#include "Trst/Trst.h"

#include "Drawform/Drawform.h"
#include "Map/Labels.h"
#include "Mapdraw/Mapdraw.h"
#include "Platform/Controls.h"
#include "Platform/Numbers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

using Mapdraw::TFeaturePoint;
using Platform::TPoint;

TPoint SiteDefaultPlace(std::int16_t location) { return Mapdraw::MapPoint(location, 50); }

TPoint SiteOuterPoint(std::int16_t location) { return Mapdraw::MapPoint(location, 10); }

TPoint SiteBasePoint(std::int16_t location) { return Mapdraw::MapPoint(location, 0); }

TRstSite::TRstSite(QWidget* parent)
    : QLabel(parent)
{
    // Names are shown as typed: a name such as "<b>" is text, not markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setMargin(0);
    // Above the map picture and every label before it; hidden until its creator shows it.
    raise();
    hide();
}

void TRstSite::SetSiteName(const QString& name) { FSiteName = name.left(MaxNameLength); }

void TRstSite::SetPoint(TFeaturePoint role, TPoint point)
{
    switch (role) {
    case TFeaturePoint::fpLabelPos:
        FLabelPos = point;
        break;
    case TFeaturePoint::fpLabelCentre:
        FLabelCentre = point;
        break;
    case TFeaturePoint::fpSiteOuter:
        FSiteOuter = point;
        break;
    case TFeaturePoint::fpSiteBase:
        FSiteBase = point;
        break;
    default:
        break;
    }
}

TPoint TRstSite::GetPoint(TFeaturePoint role) const
{
    switch (role) {
    case TFeaturePoint::fpLabelPos:
        return FLabelPos;
    case TFeaturePoint::fpLabelCentre:
        return FLabelCentre;
    case TFeaturePoint::fpSiteOuter:
        return FSiteOuter;
    case TFeaturePoint::fpSiteBase:
        return FSiteBase;
    default:
        return {};
    }
}

void TRstSite::DrawLine(Platform::TCanvas& canvas, Map::TLineMode mode)
{
    const Map::TFigurePoints points{FLabelCentre, FSiteOuter, FSiteBase};
    Map::DrawFeatureLine(canvas, mode, points, Map::TLineKind::lkSite, Mapdraw::CurrentScale().Linear);
}

QString TRstSite::CaptionText() const
{
    return FShowLocation ? FSiteName + u' ' + QString::number(FLocation) : FSiteName;
}

QString TRstSite::HintText() const { return QStringLiteral(" Site location: %1").arg(FLocation); }

void TRstSite::UpdateTexts()
{
    setText(CaptionText());
    Platform::SetHint(this, HintText());
}

void TRstSite::SetupLabel()
{
    setFont(PlasmidForm->FontDialog1.Font);
    setGeometry(FLabelPos.x, FLabelPos.y + Map::PictureTop, LabelWidth(), LabelHeight());
    UpdateAnchors();
    UpdateTexts();
    setFrameStyle(QFrame::NoFrame);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

std::int16_t TRstSite::LabelWidth() const
{
    QString text = FSiteName + u' ';
    if (FShowLocation)
        text += QString::number(FLocation);
    return Mapdraw::MeasureText(text);
}

std::int16_t TRstSite::LabelHeight() const { return Platform::Wrap16(2 * Platform::PointSizeOf(font())); }

void TRstSite::LabelMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    Mapdraw::FeatureMouseDown(sender, button, shift, x, y);
}

void TRstSite::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    LabelMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TRstSite::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Map::DrawCaption(painter, rect(), font(), text());
}
