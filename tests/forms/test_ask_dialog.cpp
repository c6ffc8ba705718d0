// The yes/no question: the answer is 1 only for OK or Enter; every other way of closing is Cancel.

#include "Askdia/Askdia.h"
#include "ProgramFixture.h"

#include <QLabel>
#include <QTest>

namespace {

class AskDialogTest : public ProgramTest {};

TEST_F(AskDialogTest, EachWayOfClosingGivesItsAnswer)
{
    struct TCase {
        const char* name;
        std::function<void(QDialog&)> close;
        int expected;
    };
    const TCase cases[] = {
        {"OK button", [](QDialog&) { QTest::mouseClick(AskDialog->OKBtn, Qt::LeftButton); }, 1},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
        {"Cancel button", [](QDialog&) { QTest::mouseClick(AskDialog->CancelBtn, Qt::LeftButton); }, 0},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"Enter on Cancel",
         [](QDialog& d) {
             d.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
             AskDialog->CancelBtn->setFocus();
             QTest::keyClick(AskDialog->CancelBtn, Qt::Key_Return);
         },
         0},
        {"title bar", [](QDialog& d) { d.close(); }, 0},
    };
    for (const TCase& c : cases) {
        AskDialog->Tag = 1 - c.expected;
        AnswerModal(c.close);
        AskDialog->Ask(QStringLiteral("asknew"));
        EXPECT_EQ(AskDialog->Tag, c.expected) << c.name;
        EXPECT_FALSE(AskDialog->isVisible()) << c.name;
    }
}

TEST_F(AskDialogTest, AnOkDoesNotCarryOverToTheNextQuestion)
{
    AnswerModal([](QDialog&) { AskDialog->OKBtnClick(); });
    AskDialog->Ask(QStringLiteral("asknew"));
    ASSERT_EQ(AskDialog->Tag, 1);
    AnswerModal([](QDialog& d) { d.close(); });
    AskDialog->Ask(QStringLiteral("askexit"));
    EXPECT_EQ(AskDialog->Tag, 0);
}

TEST_F(AskDialogTest, KeysPickTheirQuestions)
{
    AnswerModal([](QDialog&) {
        EXPECT_EQ(AskDialog->TextPanel->text(), QStringLiteral("Delete old plasmid?"));
    });
    AskDialog->Ask(QStringLiteral("asknew"));
    AnswerModal([](QDialog&) {
        EXPECT_EQ(AskDialog->TextPanel->text(),
                  QStringLiteral("Do you really want to EXIT and LOSE current plasmid?"));
    });
    AskDialog->Ask(QStringLiteral("askexit"));
    // Any other key shows nothing.
    AskDialog->Ask(QStringLiteral("AskNew"));
}

TEST_F(AskDialogTest, TheExitQuestionWrapsOntoTwoLinesWithinTheLabel)
{
    AnswerModal([](QDialog&) {
        QLabel* label = AskDialog->TextPanel;
        EXPECT_EQ(label->geometry(), QRect(8, 16, 161, 33));
        const int oneLine = label->fontMetrics().lineSpacing();
        EXPECT_GE(label->heightForWidth(161), 2 * oneLine);
        EXPECT_LE(label->heightForWidth(161), 33);
    });
    AskDialog->Ask(QStringLiteral("askexit"));
    EXPECT_EQ(AskDialog->windowTitle(), QStringLiteral("Orbimap"));
    EXPECT_EQ(AskDialog->size(), QSize(180, 101));
}

} // namespace
