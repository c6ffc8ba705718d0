// The plasmid parameters: the length rule, OK, Cancel, the centre label and Switch mode.

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Paradia/Paradia.h"
#include "Platform/MessageBox.h"
#include "Platform/Help.h"
#include "Platform/Numbers.h"
#include "ProgramFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace {

// Drives the plasmid parameters dialog through its own fields and handlers and checks the map
// window behind it. A test either calls a handler directly or registers an answer with AnswerModal
// before it clicks the menu command, because the answer acts on the dialog while that command has
// it open. Results are read from Messages, from the label and panel in the middle of the map, from
// the enabled state of commands, and from pictures of the map taken before and after.
const TMessage InvalidLength{QStringLiteral("Invalid plasmid length."), QStringLiteral(" Error! ")};

class ParametersTest : public ProgramTest {
protected:
    static int LengthOf(const QString& text)
    {
        ParaDialog->PlasmidLength->SetText(text);
        return ParaDialog->RetLength();
    }
};

TEST_F(ParametersTest, RetLengthReadsWholeNumbersFromOneTo32767)
{
    // Leading blanks, a plus sign and hexadecimal after a dollar sign are accepted: $7B is 7 * 16
    // + 11 = 123, and $7FFF is the upper limit 32767.
    const std::pair<QString, int> valid[] = {{"123", 123},  {"   123", 123}, {"+123", 123}, {"$7B", 123},
                                             {"1", 1},      {"32767", 32767}, {"$7FFF", 32767}};
    for (const auto& [text, expected] : valid)
        EXPECT_EQ(LengthOf(text), expected) << text.toStdString();

    // Blanks may lead but not follow, so "123 " fails where "   123" passes. The values from 32768
    // up guard against wrapping into 16 bits: 65636 - 65536 would pass as a length of 100. The
    // result 0 stands for every refusal, which is why "0" itself can't be a length.
    const QString invalid[] = {"", "0", "abc", "12a", "123 ", "-", "-5", "32768", "65536", "65636", "99999999999",
                               "$", "+", "$G", QString::fromUtf8("\xEF\xBC\x95"), QString(10000, u'7')};
    for (const QString& text : invalid)
        EXPECT_EQ(LengthOf(text), 0) << text.left(30).toStdString();
}

TEST_F(ParametersTest, OkWithAnInvalidLengthReportsItAndChangesNothing)
{
    const QString invalid[] = {"", "0", "-5", "32768", "65536", "65636", "99999999999", "$", "+", "$G", "abc",
                               QString(10000, u'1')};
    for (const QString& text : invalid) {
        // Exactly one message is expected per input, so those of the previous round have to go
        // first.
        Messages.clear();
        const QImage before = MapBitmap();
        AnswerModal([&text](QDialog&) {
            ParaDialog->PlasmidLength->SetText(text);
            ParaDialog->Button2Click();
            EXPECT_TRUE(ParaDialog->isVisible()) << "the dialog stays open";
        });
        PlasmidForm->Plasmidparameters1Click();
        EXPECT_EQ(Messages, std::vector<TMessage>{InvalidLength}) << text.left(30).toStdString();
        EXPECT_FALSE(PlasmidForm->Site1->isEnabled());
        EXPECT_TRUE(ParaDialog->PlasmidLength->isEnabled());
        EXPECT_FALSE(PlasmidForm->ParaPanel->isVisible());
        EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("invalid-length")));
    }
}

TEST_F(ParametersTest, LeavingTheLengthFieldWithAnInvalidLengthReportsIt)
{
    AnswerModal([](QDialog&) {
        ParaDialog->activateWindow();
        // Qt delivers focus events in an active window only. Without this wait the Tab key could
        // move the focus with no focus-out event, and the check on leaving the field would not
        // run.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ParaDialog));
        ParaDialog->PlasmidLength->setFocus();
        ParaDialog->PlasmidLength->SetText(QStringLiteral("12a"));
        QTest::keyClick(ParaDialog->PlasmidLength, Qt::Key_Tab);
    });
    PlasmidForm->Plasmidparameters1Click();
    EXPECT_EQ(Messages, std::vector<TMessage>{InvalidLength});
}

TEST_F(ParametersTest, OkDrawsTheMapAndShowsTheCentreLabel)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    EXPECT_TRUE(Messages.empty());
    // An accepted length locks its field. Tests that want to edit the length afterwards have to
    // enable the field again themselves.
    EXPECT_FALSE(ParaDialog->PlasmidLength->isEnabled());
    EXPECT_TRUE(PlasmidForm->ParaPanel->isVisible());

    QLabel* label = PlasmidForm->ParaLabel;
    QFrame* panel = PlasmidForm->ParaPanel;
    EXPECT_EQ(label->text(), QStringLiteral("pUC19\n2686 bp"));
    EXPECT_EQ(label->pos(), QPoint(4, 4));
    EXPECT_EQ(label->font(), PlasmidForm->FontDialog1.Font);
    // The label starts at (4, 4) in a panel 10 pixels larger each way, which leaves 4 pixels at
    // the left and top and 6 at the right and bottom.
    EXPECT_EQ(panel->size(), label->size() + QSize(10, 10));
    const QRect outer = PlasmidForm->frameGeometry();
    // Halves round to the even number: an outer width of 801 and a panel of 100 give 400.5 - 50 =
    // 350.5, so x is 350 and not 351.
    EXPECT_EQ(panel->x(), Platform::RoundHalfEven(outer.width() / 2.0 - panel->width() / 2.0));
    EXPECT_EQ(panel->y(), Platform::RoundHalfEven(outer.height() / 2.0 - panel->height() / 2.0 - 37));
}

TEST_F(ParametersTest, TheCentreLabelShowsTheLengthAsTyped)
{
    ParaDialog->PlasmidName->SetText(QStringLiteral("pX"));
    // The field's text goes into the label unchanged, blanks and dollar sign included, although
    // the length it stands for is 123.
    ParaDialog->PlasmidLength->SetText(QStringLiteral("  $7B"));
    ParaDialog->Button2Click();
    EXPECT_EQ(PlasmidForm->ParaLabel->text(), QStringLiteral("pX\n  $7B bp"));
}

TEST_F(ParametersTest, CancelWithAnInvalidLengthEmptiesNameAndLength)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    // DefinePlasmid left this field locked, so it is opened by hand to reach a Cancel with a
    // length that has been spoilt.
    ParaDialog->PlasmidLength->setEnabled(true);
    AnswerModal([](QDialog&) {
        ParaDialog->PlasmidLength->SetText(QStringLiteral("x"));
        ParaDialog->Button1Click();
    });
    PlasmidForm->Plasmidparameters1Click();
    EXPECT_EQ(ParaDialog->PlasmidName->Text(), QString());
    EXPECT_EQ(ParaDialog->PlasmidLength->Text(), QString());
    EXPECT_FALSE(PlasmidForm->Genes1->isEnabled());
    // The label is built as name, line break, length, " bp"; with both fields emptied just the
    // break and the unit remain.
    EXPECT_EQ(PlasmidForm->ParaLabel->text(), QStringLiteral("\n bp"));
}

TEST_F(ParametersTest, ClosingFromTheTitleBarIsCancel)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    ParaDialog->PlasmidLength->setEnabled(true);
    AnswerModal([](QDialog& d) {
        ParaDialog->PlasmidLength->SetText(QString());
        // This goes through the window's close and not through Button1Click, yet must empty the
        // fields in the same way.
        d.close();
    });
    PlasmidForm->Plasmidparameters1Click();
    EXPECT_FALSE(ParaDialog->isVisible());
    EXPECT_EQ(ParaDialog->PlasmidName->Text(), QString());
    EXPECT_FALSE(PlasmidForm->Genes1->isEnabled()) << "no document commands without a valid length";
}

TEST_F(ParametersTest, CancelWithAValidLengthKeepsTheNewNameButNotTheNewTopology)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    const QImage circular = MapBitmap();
    AnswerModal([](QDialog&) {
        ParaDialog->PlasmidName->SetText(QStringLiteral("pUC18"));
        ParaDialog->cbLinear->setChecked(true);
        ParaDialog->Button1Click();
    });
    PlasmidForm->Plasmidparameters1Click();
    // Cancel doesn't restore the old name: the label takes the new one from the field, while the
    // map is still drawn as a circle.
    EXPECT_EQ(PlasmidForm->ParaLabel->text(), QStringLiteral("pUC18\n2686 bp"));
    EXPECT_TRUE(SameImage(MapBitmap(), circular, QStringLiteral("cancel-keeps-map")));
    EXPECT_TRUE(PlasmidForm->Genes1->isEnabled());
}

TEST_F(ParametersTest, SwitchModeRedrawsInTheOtherTopologyAndBack)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    const QImage circular = MapBitmap();
    PlasmidForm->SpeedButton5Click();
    EXPECT_TRUE(ParaDialog->cbLinear->isChecked());
    EXPECT_FALSE(SameImage(MapBitmap(), circular, QStringLiteral("switch-once")));
    PlasmidForm->SpeedButton5Click();
    EXPECT_FALSE(ParaDialog->cbLinear->isChecked());
    EXPECT_TRUE(SameImage(MapBitmap(), circular, QStringLiteral("switch-twice")));
}

TEST_F(ParametersTest, SwitchModeWithoutAValidLengthReportsItAndKeepsTheFlip)
{
    PlasmidForm->SpeedButton5Click();
    EXPECT_EQ(Messages, std::vector<TMessage>{InvalidLength});
    // The box changes even though nothing can be drawn, so a refused switch is not rolled back.
    EXPECT_TRUE(ParaDialog->cbLinear->isChecked());
}

TEST_F(ParametersTest, HelpOpensContextTwelve)
{
    ParaDialog->Button4Click();
    ASSERT_NE(Platform::HelpWindow(), nullptr);
    EXPECT_EQ(Platform::HelpWindow()->CurrentContext(), 12);
    // The help window is reached through a global function and is hidden here so that it doesn't
    // stay open after the test.
    Platform::HelpWindow()->hide();
}

} // namespace
