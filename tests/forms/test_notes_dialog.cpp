// The plasmid notes: everything typed stays, and lines are the memo's lines as it shows them.

#include "Drawform/Drawform.h"
#include "Notedia/Notedia.h"
#include "Platform/Help.h"
#include "ProgramFixture.h"

#include <QFontMetrics>
#include <QTest>

namespace {

// Checks the notes dialog through the shared NoteDialog object, either by filling its controls
// directly or by opening it from the main form. For a modal run, the actions are handed to
// AnswerModal first and the form's click handler is called after it, because that call returns
// only once the dialog is closed. Most checks compare the memo's Lines(), which split text at
// wrapped rows as well as at typed breaks.
class NotesDialogTest : public ProgramTest {};

TEST_F(NotesDialogTest, DoneAndTheTitleBarBothKeepTheEdits)
{
    DefinePlasmid(QStringLiteral("pNotes"), 1000, false);
    const std::function<void(QDialog&)> closers[] = {[](QDialog&) { NoteDialog->Button3Click(); },
                                                     [](QDialog& d) { d.close(); }};
    int round = 0;
    for (const auto& close : closers) {
        // The author differs in each round ("Author 1", then "Author 2"), so text left over from
        // the first way of closing cannot satisfy the check of the second.
        const QString author = QStringLiteral("Author %1").arg(++round);
        AnswerModal([&](QDialog& d) {
            NoteDialog->EdtAuthor->SetText(author);
            NoteDialog->EdtDate->SetText(QStringLiteral("22.12.2026"));
            NoteDialog->EdtNotes->setPlainText(QStringLiteral("first\nsecond"));
            close(d);
        });
        PlasmidForm->Plasmidnotes1Click();
        EXPECT_FALSE(NoteDialog->isVisible());
        EXPECT_EQ(NoteDialog->EdtAuthor->Text(), author);
        EXPECT_EQ(NoteDialog->EdtNotes->Lines(), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    }
}

TEST_F(NotesDialogTest, ALongLineCountsAsTheLinesTheMemoShows)
{
    Platform::TMemo* memo = NoteDialog->EdtNotes;
    const QString word = QStringLiteral("plasmid ");
    // Twenty words of 8 characters make 160, or 159 once the last space is trimmed, which has to
    // wrap into at least two rows.
    const QString longLine = word.repeated(20).trimmed();
    memo->setPlainText(longLine + QStringLiteral("\nshort"));
    const QStringList lines = memo->Lines();
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.last(), QStringLiteral("short"));
    // Joining the rows with nothing between them must restore the text, so each row keeps the
    // space at which it was broken. The width check below trims that space off again.
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), longLine);
    const QFontMetrics metrics(memo->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), memo->viewport()->width()) << line.toStdString();
}

TEST_F(NotesDialogTest, AMemoNeverShownWrapsAsItWillBeShown)
{
    const QString text = QStringLiteral("Cloned from the lab stock, verified by sequencing in May\nshort");
    QWidget hidden;
    Platform::TMemo fresh(&hidden, 56, 96, 241, 137);
    fresh.setPlainText(text);
    // The lines are read while the parent is still hidden, so the wrapping must already use the
    // final width; showing the window may not change it.
    const QStringList beforeShowing = fresh.Lines();
    hidden.show();
    EXPECT_EQ(fresh.Lines(), beforeShowing);
    EXPECT_EQ(beforeShowing.last(), QStringLiteral("short"));
    EXPECT_LE(beforeShowing.size(), 4);

    fresh.clear();
    fresh.InsertLines(0, {QStringLiteral("one"), QStringLiteral("two")});
    // The index names the line to insert before: 1 puts the new line between "one" and "two".
    fresh.InsertLines(1, {QStringLiteral("between")});
    EXPECT_EQ(fresh.Lines(), QStringList({QStringLiteral("one"), QStringLiteral("between"), QStringLiteral("two")}));
}

TEST_F(NotesDialogTest, TabMovesOnInsteadOfTypingATab)
{
    AnswerModal([](QDialog& d) {
        d.activateWindow();
        // Only an active window gives its controls keyboard focus. Without the wait, the final
        // hasFocus() check could pass although Tab moved nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        NoteDialog->EdtNotes->setPlainText(QStringLiteral("note"));
        NoteDialog->EdtNotes->setFocus();
        QTest::keyClick(NoteDialog->EdtNotes, Qt::Key_Tab);
        EXPECT_EQ(NoteDialog->EdtNotes->toPlainText(), QStringLiteral("note"));
        EXPECT_FALSE(NoteDialog->EdtNotes->hasFocus());
    });
    PlasmidForm->Plasmidnotes1Click();
}

TEST_F(NotesDialogTest, AnEmptyMemoHasNoLinesAndATrailingBreakAddsNone)
{
    Platform::TMemo* memo = NoteDialog->EdtNotes;
    memo->clear();
    EXPECT_EQ(memo->LineCount(), 0);
    // As when a map file without notes is opened.
    memo->InsertLines(0, {});
    EXPECT_EQ(memo->LineCount(), 0);
    memo->setPlainText(QStringLiteral("one\n"));
    EXPECT_EQ(memo->Lines(), QStringList{QStringLiteral("one")});
    // An empty line between others does count, unlike the one after a trailing break.
    memo->setPlainText(QStringLiteral("one\n\nthree"));
    EXPECT_EQ(memo->Lines(), QStringList({QStringLiteral("one"), QString(), QStringLiteral("three")}));
    memo->InsertLine(1, QStringLiteral("inserted"));
    EXPECT_EQ(memo->Lines(),
              QStringList({QStringLiteral("one"), QStringLiteral("inserted"), QString(), QStringLiteral("three")}));
}

TEST_F(NotesDialogTest, FormAndHelp)
{
    EXPECT_EQ(NoteDialog->windowTitle(), QStringLiteral("Plasmid notes"));
    EXPECT_EQ(NoteDialog->size(), QSize(398, 255));
    EXPECT_EQ(NoteDialog->EdtNotes->geometry(), QRect(56, 96, 241, 137));
    EXPECT_EQ(NoteDialog->Button3->text(), QStringLiteral("&Done"));
    NoteDialog->Button1Click();
    EXPECT_EQ(Platform::HelpWindow()->CurrentContext(), 13);
    Platform::HelpWindow()->hide();
}

} // namespace
