// The About box: its controls, and the animation that starts empty, shows frames 1 to 17 in turn
// at every tick of a 100 ms timer and starts again at frame 1 each time the box is opened.

#include "ControlPlaces.h"
#include "ProgramFixture.h"

#include "Aboutdia/Aboutdia.h"
#include "Drawform/Drawform.h"
#include "Platform/Controls.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

QImage FrameResource(int number)
{
    return QImage(QStringLiteral(":/pictures/frames/%1").arg(number)).convertToFormat(QImage::Format_RGB32);
}

QImage Shown() { return AboutBox->PaintBox1->Picture().toImage().convertToFormat(QImage::Format_RGB32); }

// Nothing of a frame: the bare colour of the panel behind the paint box, everywhere.
bool ShowsNothing()
{
    const QImage picture = Shown();
    const QRgb panel = AboutBox->PaintBox1->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != panel)
                return false;
    return true;
}

class AboutTest : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // The order checks mean something only if every frame is there and differs from the next.
        for (int n = 1; n <= TAboutBox::FrameCount; ++n) {
            const QImage frame = FrameResource(n);
            ASSERT_EQ(frame.size(), QSize(128, 131)) << "frame " << n << " is not in the resources";
            ASSERT_NE(frame, FrameResource(n % TAboutBox::FrameCount + 1)) << "frames " << n << " and the next";
        }
    }

    // Opens the About box as the About command does and runs the script while it is open.
    void WhileOpen(const std::function<void(QDialog&)>& script)
    {
        AnswerModal(script);
        PlasmidForm->About1->trigger();
    }
};

} // namespace

TEST_F(AboutTest, OpensEmptyWithATimerOf100Milliseconds)
{
    WhileOpen([](QDialog& dialog) {
        EXPECT_EQ(&dialog, AboutBox);
        ASSERT_NE(AboutBox->AnimTimer, nullptr);
        EXPECT_EQ(AboutBox->AnimTimer->interval(), 100);
        EXPECT_TRUE(AboutBox->AnimTimer->isActive());
        EXPECT_FALSE(AboutBox->AnimTimer->isSingleShot());
        EXPECT_EQ(AboutBox->AnimTimer->parent(), AboutBox);
        EXPECT_EQ(AboutBox->FrameNo, 1);
        EXPECT_TRUE(ShowsNothing());
    });
}

TEST_F(AboutTest, EachTickShowsTheNextFrameAndAfterTheLastTheFirst)
{
    WhileOpen([](QDialog&) {
        for (int tick = 1; tick <= 2 * TAboutBox::FrameCount + 1; ++tick) {
            const int expected = (tick - 1) % TAboutBox::FrameCount + 1;
            AboutBox->Animate();
            ASSERT_TRUE(SameImage(Shown(), FrameResource(expected), QStringLiteral("about-tick-%1").arg(tick)))
                << "tick " << tick << " should show frame " << expected;
            EXPECT_EQ(AboutBox->FrameNo, expected % TAboutBox::FrameCount + 1);
        }
    });
}

TEST_F(AboutTest, TheTimersTickIsTheAnimation)
{
    WhileOpen([](QDialog&) {
        QMetaObject::invokeMethod(AboutBox->AnimTimer, "timeout");
        EXPECT_TRUE(SameImage(Shown(), FrameResource(1), QStringLiteral("about-timer-tick-1")));
        QMetaObject::invokeMethod(AboutBox->AnimTimer, "timeout");
        EXPECT_TRUE(SameImage(Shown(), FrameResource(2), QStringLiteral("about-timer-tick-2")));
    });
}

TEST_F(AboutTest, ClosingDestroysTheTimerAndTheFrameBitmap)
{
    QPointer<QTimer> timer;
    WhileOpen([&timer](QDialog&) {
        timer = AboutBox->AnimTimer;
        AboutBox->Animate();
    });
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(timer.isNull());
    EXPECT_EQ(AboutBox->AnimTimer, nullptr);
    EXPECT_EQ(AboutBox->FrameBitmap, nullptr);
}

TEST_F(AboutTest, ReopeningStartsAgainEmptyAndAtFrame1)
{
    QPointer<QTimer> firstTimer;
    WhileOpen([&firstTimer](QDialog&) {
        firstTimer = AboutBox->AnimTimer;
        for (int i = 0; i < 5; ++i)
            AboutBox->Animate();
    });
    WhileOpen([&firstTimer](QDialog&) {
        EXPECT_TRUE(firstTimer.isNull());
        ASSERT_NE(AboutBox->AnimTimer, nullptr);
        EXPECT_TRUE(AboutBox->AnimTimer->isActive());
        EXPECT_EQ(AboutBox->FrameNo, 1);
        EXPECT_TRUE(ShowsNothing());
        AboutBox->Animate();
        EXPECT_TRUE(SameImage(Shown(), FrameResource(1), QStringLiteral("about-reopened")));
    });
}

TEST_F(AboutTest, EnterAndTheOkButtonAndTheTitleBarCloseItButEscapeDoesNot)
{
    WhileOpen([](QDialog& dialog) {
        EXPECT_EQ(dialog.focusWidget(), AboutBox->OKButton);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape closed the box";
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << "Enter did not close the box";
    });
    WhileOpen([](QDialog& dialog) {
        QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    WhileOpen([](QDialog& dialog) {
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(AboutBox->AnimTimer, nullptr);
    });
}

TEST_F(AboutTest, ControlsStandWhereTheFormPutsThem)
{
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("About Orbimap"));
    EXPECT_EQ(AboutBox->size(), QSize(416, 214));
    EXPECT_EQ(AboutBox->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(AboutBox->font().pixelSize(), 11);

    const TControlPlace places[] = {
        {AboutBox->Panel1, {8, 10, 401, 155}, {}, AboutBox},
        {AboutBox->ProgramIcon, {8, 8, 65, 57}, {}, AboutBox->Panel1},
        {AboutBox->ProductName, {88, 16, 0, 0}, {}, AboutBox->Panel1},
        {AboutBox->Version, {88, 40, 0, 0}, {}, AboutBox->Panel1},
        {AboutBox->Label1, {8, 74, 158, 14}, {}, AboutBox->Panel1},
        {AboutBox->Comments, {8, 112, 197, 28}, {}, AboutBox->Panel1},
        {AboutBox->Panel2, {260, 10, 132, 135}, {}, AboutBox->Panel1},
        {AboutBox->PaintBox1, {2, 2, 128, 131}, {}, AboutBox->Panel2},
        {AboutBox->OKButton, {169, 174, 77, 27}, {}, AboutBox},
    };
    ExpectControlPlaces(places);
    EXPECT_EQ(AboutBox->PaintBox1->geometry(), AboutBox->Panel2->contentsRect()) << "the paint box fills its panel";

    EXPECT_EQ(AboutBox->ProductName->text(), QStringLiteral("Orbimap"));
    EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("Version 1.02 / 3.7. 1996"));
    EXPECT_TRUE(AboutBox->OKButton->isDefault());
    EXPECT_EQ(AboutBox->OKButton->font().pixelSize(), 11);
    EXPECT_TRUE(AboutBox->OKButton->font().bold());
    EXPECT_FALSE(AboutBox->OKButton->icon().isNull());
    EXPECT_EQ(AboutBox->OKButton->text().remove(u'&'), QStringLiteral("OK"));
}

TEST_F(AboutTest, TheIconIsTheProgramPictureStretchedAndTheTextsFitTheirLabels)
{
    const QImage icon(QStringLiteral(":/pictures/about_icon"));
    ASSERT_EQ(icon.size(), QSize(48, 46));
    EXPECT_TRUE(AboutBox->ProgramIcon->hasScaledContents());
    EXPECT_EQ(AboutBox->ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              icon.convertToFormat(QImage::Format_RGB32));

    for (QLabel* label : {AboutBox->Label1, AboutBox->Comments}) {
        EXPECT_TRUE(label->wordWrap());
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    }
}
