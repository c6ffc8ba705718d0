#pragma once
// A restriction site: at once the site's data (name, location, whether the location is shown) and
// its label on the map, a white borderless box with the caption centred in the map font, joined to
// the backbone by its leader line. The sites dialog's list keeps every site label; whoever deletes
// the list entry destroys the label, after erasing its line.
//
// A creator brings a label to the screen in this order: construct it with the main window's client
// area as parent; set the fields and the points fpLabelPos, fpSiteOuter and fpSiteBase; SetupLabel;
// DrawLine(MapCanvas(), lmDraw); show(); add the list entry.

#include "Mapdraw/FeatureLabel.h"

#include <QLabel>
#include <cstdint>

class QMouseEvent;

class TRstSite : public QLabel, public Mapdraw::TFeatureLabel {
    Q_OBJECT
public:
    // Longest name a site keeps; longer names are cut to their first characters.
    static constexpr int MaxNameLength = 20;

    // Empty name, location 0 not shown, every point at (5, 5); the label stays hidden until shown.
    explicit TRstSite(QWidget* parent);

    void SetSiteName(const QString& name);
    QString GetSiteName() const { return FSiteName; }
    void SetLocation(std::int16_t location) { FLocation = location; }
    std::int16_t GetLocation() const { return FLocation; }
    void SetShowLocation(bool show) { FShowLocation = show; }
    bool GetShowLocation() const { return FShowLocation; }

    // Roles fpLabelPos, fpLabelCentre, fpSiteOuter and fpSiteBase; other roles are ignored.
    void SetPoint(Mapdraw::TFeaturePoint role, Platform::TPoint point) override;
    // Only asked for the four roles above; (0, 0) for any other.
    Platform::TPoint GetPoint(Mapdraw::TFeaturePoint role) const override;
    // The leader line label centre -> site outer -> site base.
    void DrawLine(Platform::TCanvas& canvas, Map::TLineMode mode) override;
    QWidget* Control() override { return this; }

    // Shows the current fields: caption, the map font as it is now, the bounds at fpLabelPos with
    // LabelWidth x LabelHeight, the anchors, the hint, white and borderless. Neither draws nor
    // erases the leader line.
    void SetupLabel();
    // Caption and hint from the current fields; font, size and place stay. A fragment edit that
    // moves a site uses this, so the label keeps the size it had.
    void UpdateTexts();

    // The map-font width of the name, a blank and, when shown, the location: without the location
    // the label is one blank wider than its caption.
    std::int16_t LabelWidth() const;
    // Twice the point size of the label's font: 18 pixels for the 12-pixel map font.
    std::int16_t LabelHeight() const;

    // A press of any button starts dragging the label (its line is erased and drawn at the drop).
    void LabelMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Drawn as the painted map draws a site label, so the screen and every output agree, white
    // background included (see Mapdraw/FeatureLabel.h on why no label has Qt fill its background).
    void paintEvent(QPaintEvent* event) override;

private:
    QString CaptionText() const;
    QString HintText() const;

    QString FSiteName;
    bool FShowLocation = false;
    std::int16_t FLocation = 0;
    Platform::TPoint FLabelPos{5, 5};
    Platform::TPoint FLabelCentre{5, 5};
    Platform::TPoint FSiteOuter{5, 5};
    Platform::TPoint FSiteBase{5, 5};
};

// Where a site at the location goes on the current map (circular or linear, current length): the
// default top-left corner of its label 50 pixels out, the outer end of its stroke 10 pixels out
// and its point on the backbone.
Platform::TPoint SiteDefaultPlace(std::int16_t location);
Platform::TPoint SiteOuterPoint(std::int16_t location);
Platform::TPoint SiteBasePoint(std::int16_t location);
