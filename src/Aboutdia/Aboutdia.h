#pragma once
// The About box: the program's name and version and a small animation of a turning DNA helix.
// Each showing starts the animation afresh at the first frame; a frame follows every 100 ms.

#include "Aboutdia/PaintBox.h"
#include "Platform/Controls.h"

#include <QPixmap>
#include <memory>

class QFrame;
class QLabel;
class QTimer;

class TAboutBox : public Platform::TForm {
    Q_OBJECT
public:
    TAboutBox();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Comments;
    QFrame* Panel2;
    TPaintBox* PaintBox1;
    QPushButton* OKButton;

    static constexpr int FrameCount = 17;
    static constexpr int FrameInterval = 100; // milliseconds

    // The next frame to draw, 1..FrameCount.
    int FrameNo = 1;
    // Both exist only while the box is shown.
    QTimer* AnimTimer = nullptr;
    std::unique_ptr<QPixmap> FrameBitmap;

    // Draws frame FrameNo on the paint box.
    void Anim();
    // The timer's handler: the current frame, then on to the next, after the last back to the first.
    void Animate();
    void OKButtonClick();
    void AboutBoxShow();
    void AboutBoxHide();

protected:
    void FormShow() override { AboutBoxShow(); }
    void FormHide() override { AboutBoxHide(); }
};

extern TAboutBox* AboutBox;
