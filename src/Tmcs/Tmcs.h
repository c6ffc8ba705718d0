#pragma once
// The multiple cloning site on the map: a framed box captioned "MCS" (or "MCS S:<start> E:<end>")
// that lists the site names, one a line, and that the user drags over the map. It also holds the
// MCS's data: start, end, the show flag, the caption text and the anchor points of its figure,
// the bracket over the MCS with its two ticks and the leader line from the box's centre to the
// bracket's middle. The names themselves live in the MCS dialog's list, whose entry 0 keeps the box.

#include "Mapdraw/FeatureLabel.h"

#include <QGroupBox>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;

class TMcsSite : public QGroupBox, public Mapdraw::TFeatureLabel {
    Q_OBJECT
public:
    // parent: the main window's client area. The box is shown at once, above the map picture.
    explicit TMcsSite(QWidget* parent);

    // The caption text of the box as last built; it enters the width of the box.
    static constexpr int McsCaptionLimit = 20;
    QString McsCaption() const { return FMcsCaption; }
    // Keeps the first 20 characters.
    void SetMcsCaption(const QString& caption) { FMcsCaption = caption.left(McsCaptionLimit); }
    // The box caption and McsCaption become the text together.
    void SetBoxCaption(const QString& caption);
    // " S:<start> E:<end>", what the caption gains while the start and end are shown.
    QString StartEndText() const;

    bool ShowStartEnd() const { return FShowStartEnd; }
    void SetShowStartEnd(bool show) { FShowStartEnd = show; }
    std::int16_t StartPos() const { return FStartPos; }
    void SetStartPos(std::int16_t position) { FStartPos = position; }
    // May be smaller than the start: the MCS then runs through position 0.
    std::int16_t EndPos() const { return FEndPos; }
    void SetEndPos(std::int16_t position) { FEndPos = position; }

    // fpSiteOuter and fpSiteBase belong to restriction sites and are ignored here.
    void SetPoint(Mapdraw::TFeaturePoint role, Platform::TPoint point) override;
    Platform::TPoint GetPoint(Mapdraw::TFeaturePoint role) const override;
    void DrawLine(Platform::TCanvas& canvas, Map::TLineMode mode) override;
    QWidget* Control() override { return this; }

    // Builds the box from its fields: the map font as it is now, the caption, the names label
    // (parent: the given control, always the box itself) and the bounds at fpLabelPos. Run once,
    // right after the box is made: each run adds another names label.
    void SetupLabel(QWidget* parent);
    // The names label, the box's first child control; nullptr before SetupLabel.
    QLabel* NamesLabel() const;

    // 2 x S + the names label's width (S the box font's point size), at least 50 while the start and
    // end are hidden; with them shown, the caption estimate S x caption length - 10 when it is more
    // than 5 pixels wider.
    int LabelWidth() const;
    // 2 x S + the names label's height + 5.
    int LabelHeight() const;

    // A press of any button starts dragging the box.
    void LabelMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The white box, title and frame drawn as the painted map draws them, whatever the desktop's
    // style; the names label draws the names. The box is opaque, so the stretch of leader line
    // beneath it is hidden (see Mapdraw/FeatureLabel.h on why it paints its own background).
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool Holds(Mapdraw::TFeaturePoint role);
    QSize BoxSize() const;

    QString FMcsCaption;
    bool FShowStartEnd = false;
    std::int16_t FStartPos = 0;
    std::int16_t FEndPos = 0;
    // Indexed by role; the two site roles stay unused.
    std::array<Platform::TPoint, 9> FPoints;
};
