#include "Aboutdia/Aboutdia.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QTimer>

TAboutBox* AboutBox = nullptr;

namespace {



} // namespace

TAboutBox::TAboutBox()
    : TForm(QStringLiteral("About Orbimap"), 416, 214, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , Panel1(new QFrame(this))
    , ProgramIcon(new QLabel(Panel1))
    , ProductName(Platform::MakeLabel(Panel1, QStringLiteral("Orbimap"), 88, 16))
    , Version(Platform::MakeLabel(Panel1, QStringLiteral("Version 1.02 / 3.7. 1996"), 88, 40))
    , Label1(Platform::MakeWrappedLabel(Panel1, QStringLiteral("Plasmid map editor"), 8, 74, 158, 14))
    , Comments(Platform::MakeWrappedLabel(Panel1, QStringLiteral("Draws plasmid maps with restriction sites, MCS and genes."),
                                8, 112, 197, 28))
    , Panel2(new QFrame(Panel1))
    , PaintBox1(new TPaintBox(Panel2, 2, 2, 128, 131))
    , OKButton(new QPushButton(QStringLiteral("&OK"), this))
{
    // A lowered outer and a raised inner bevel: an etched groove.
    Panel1->setGeometry(8, 10, 401, 155);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/about_icon")));

    // A raised outer and a lowered inner bevel around the animation.
    Panel2->setGeometry(260, 10, 132, 135);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setMidLineWidth(0);

    OKButton->setGeometry(169, 174, 77, 27);
    OKButton->setFont(Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, true));
    OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::AboutBoxShow()
{
    FrameNo = 1;
    FrameBitmap = std::make_unique<QPixmap>();
    // Nothing of an earlier showing stays: the box is empty until the first tick.
    PaintBox1->Clear();
    AnimTimer = new QTimer(this);
    AnimTimer->setInterval(FrameInterval);
    connect(AnimTimer, &QTimer::timeout, this, &TAboutBox::Animate);
    AnimTimer->start();
    OKButton->setFocus();
}

void TAboutBox::AboutBoxHide()
{
    delete AnimTimer;
    AnimTimer = nullptr;
    FrameBitmap.reset();
}

void TAboutBox::Anim()
{
    // A frame that cannot be loaded is an empty picture and leaves the box as it is.
    FrameBitmap->load(QStringLiteral(":/pictures/frames/%1").arg(FrameNo));
    PaintBox1->Draw(QPoint(0, 0), *FrameBitmap);
}

void TAboutBox::Animate()
{
    Anim();
    ++FrameNo;
    if (FrameNo == FrameCount + 1)
        FrameNo = 1;
}

void TAboutBox::OKButtonClick() { Close(); }
