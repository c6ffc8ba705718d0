#include "Tmcs/Tmcs.h"

#include "Drawform/Drawform.h"
#include "Map/Labels.h"
#include "Mapdraw/Mapdraw.h"
#include "Platform/Controls.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using Mapdraw::TFeaturePoint;
using Platform::TPoint;

TMcsSite::TMcsSite(QWidget* parent)
    : QGroupBox(parent)
{
    FPoints.fill(TPoint{5, 5});
    show();
    raise();
}

void TMcsSite::SetBoxCaption(const QString& caption)
{
    setTitle(caption);
    SetMcsCaption(caption);
}

QString TMcsSite::StartEndText() const { return QStringLiteral(" S:%1 E:%2").arg(FStartPos).arg(FEndPos); }

bool TMcsSite::Holds(TFeaturePoint role)
{
    return role != TFeaturePoint::fpSiteOuter && role != TFeaturePoint::fpSiteBase;
}

void TMcsSite::SetPoint(TFeaturePoint role, TPoint point)
{
    if (Holds(role))
        FPoints[static_cast<std::size_t>(role)] = point;
}

TPoint TMcsSite::GetPoint(TFeaturePoint role) const { return FPoints[static_cast<std::size_t>(role)]; }

void TMcsSite::DrawLine(Platform::TCanvas& canvas, Map::TLineMode mode)
{
    const Map::TFigurePoints points{
        GetPoint(TFeaturePoint::fpStartBase),   GetPoint(TFeaturePoint::fpStartOuter),
        GetPoint(TFeaturePoint::fpEndBase),     GetPoint(TFeaturePoint::fpEndOuter),
        GetPoint(TFeaturePoint::fpLabelCentre), GetPoint(TFeaturePoint::fpMidOuter),
    };
    Map::DrawFeatureLine(canvas, mode, points, Map::TLineKind::lkMcs, Mapdraw::CurrentScale().Linear);
}

void TMcsSite::SetupLabel(QWidget* parent)
{
    // A copy: a later change of the map font does not reach this box.
    setFont(PlasmidForm->FontDialog1.Font);
    if (FShowStartEnd)
        SetBoxCaption(FMcsCaption + StartEndText());
    else
        setTitle(FMcsCaption);

    auto* names = new QLabel(parent);
    names->setTextFormat(Qt::PlainText);
    names->move(10, 2 * Platform::PointSizeOf(parent->font()));
    names->adjustSize();
    // The names label takes presses itself, without acting on them: the box is dragged by its frame.
    names->installEventFilter(this);
    names->show();

    const TPoint place = GetPoint(TFeaturePoint::fpLabelPos);
    setGeometry(place.x, place.y + Map::PictureTop, LabelWidth(), LabelHeight());
    UpdateAnchors();
}

QLabel* TMcsSite::NamesLabel() const { return findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly); }

QSize TMcsSite::BoxSize() const
{
    const QLabel* names = NamesLabel();
    return Map::McsBoxSizeFor(font(), names ? names->size() : QSize(), FShowStartEnd,
                              static_cast<int>(FMcsCaption.size()));
}

int TMcsSite::LabelWidth() const { return BoxSize().width(); }

int TMcsSite::LabelHeight() const { return BoxSize().height(); }

void TMcsSite::LabelMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    Mapdraw::FeatureMouseDown(sender, button, shift, x, y);
}

void TMcsSite::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    LabelMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

bool TMcsSite::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && watched == NamesLabel())
        return true;
    return QGroupBox::eventFilter(watched, event);
}

void TMcsSite::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Map::DrawMcsFrame(painter, rect(), font(), title());
}
