// New, Open, Save and Save As as the user meets them: the questions, the file dialogs and what
// each path leaves of the document.

#include "Askdia/Askdia.h"
#include "DocumentBuilder.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "ProgramFixture.h"
#include "Sitedia/Sitedia.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

namespace Doc = DocumentBuilder;

class DocumentCommandsTest : public ProgramTest {
protected:
    void BuildDocument()
    {
        DefinePlasmid(QStringLiteral("pBR322"), 4361, true);
        Doc::AddSite(QStringLiteral("EcoRI"), 1);
        Doc::AddMcs(100, 200, {QStringLiteral("BamHI")});
        Doc::AddGene(QStringLiteral("tet"), 86, 1276, 0, 1);
        Doc::SetNotes(QStringLiteral("me"), QStringLiteral("today"), {QStringLiteral("a note")});
        // Saved: the question is the one of a map without unsaved changes.
        SaveMap();
    }
    QString File(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }

    void AnswerQuestion(bool ok, QString* asked = nullptr)
    {
        AnswerModal([ok, asked](QDialog&) {
            if (asked)
                *asked = AskDialog->TextPanel->text();
            ok ? AskDialog->OKBtnClick() : AskDialog->CancelBtnClick();
        });
    }
    static bool DocumentIsEmpty()
    {
        return SiteDialog->LstSite->Count() == 0 && MCSDialog->LstSite->Count() == 0 && GeneDialog->GeneCount() == 0
            && ParaDialog->PlasmidName->Text().isEmpty() && ParaDialog->PlasmidLength->Text().isEmpty()
            && NoteDialog->EdtAuthor->Text().isEmpty() && NoteDialog->EdtDate->Text().isEmpty()
            && NoteDialog->EdtNotes->LineCount() == 0;
    }
    static QImage BlankMap()
    {
        QImage white(562, 450, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }
};

TEST_F(DocumentCommandsTest, NewWithoutAPlasmidAsksNothingAndOpensTheParameters)
{
    // No plasmid left after a defined one, whose length field was locked.
    DefinePlasmid(QStringLiteral("pOld"), 2000, false);
    SaveMap();
    ASSERT_FALSE(ParaDialog->PlasmidLength->isEnabled());
    AnswerQuestion(true);
    AnswerFileDialog(std::nullopt);
    PlasmidForm->Open1Click();
    AnswerModal([](QDialog& d) {
        EXPECT_EQ(&d, ParaDialog);
        EXPECT_TRUE(ParaDialog->PlasmidLength->isEnabled());
        ParaDialog->PlasmidName->SetText(QStringLiteral("pNew"));
        ParaDialog->PlasmidLength->SetText(QStringLiteral("3000"));
        ParaDialog->Button2Click();
    });
    PlasmidForm->New1Click();
    EXPECT_EQ(ParaDialog->RetLength(), 3000);
    EXPECT_TRUE(PlasmidForm->Site1->isEnabled());
}

TEST_F(DocumentCommandsTest, NewCancelledInTheQuestionChangesNothing)
{
    BuildDocument();
    const QImage before = MapBitmap();
    QString asked;
    AnswerQuestion(false, &asked);
    PlasmidForm->New1Click();
    EXPECT_EQ(asked, QStringLiteral("Delete old plasmid?"));
    EXPECT_EQ(SiteDialog->LstSite->Count(), 1);
    EXPECT_EQ(GeneDialog->GeneCount(), 1);
    EXPECT_EQ(ParaDialog->RetLength(), 4361);
    EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("new-cancelled")));
}

TEST_F(DocumentCommandsTest, NewConfirmedEmptiesTheDocumentAndForgetsTheFileName)
{
    BuildDocument();
    PlasmidForm->SaveDialog1.FileName = File(QStringLiteral("old.pla"));
    AnswerQuestion(true);
    AnswerModal([](QDialog&) {
        EXPECT_TRUE(DocumentIsEmpty());
        EXPECT_TRUE(ParaDialog->PlasmidLength->isEnabled());
        EXPECT_TRUE(SameImage(MapBitmap(), BlankMap(), QStringLiteral("new-blank")));
        ParaDialog->Button1Click();
    });
    PlasmidForm->New1Click();
    EXPECT_TRUE(DocumentIsEmpty());
    EXPECT_TRUE(ParaDialog->IsLinear()) << "the linear check box stays as it was";
    EXPECT_TRUE(PlasmidForm->SaveDialog1.FileName.isEmpty());
    EXPECT_FALSE(PlasmidForm->Genes1->isEnabled()) << "Cancel with an empty length";

    // The next Save asks for a name.
    DefinePlasmid(QStringLiteral("pNext"), 100, false);
    AnswerFileDialog(std::nullopt);
    PlasmidForm->Save1Click();
}

TEST_F(DocumentCommandsTest, OpenConfirmedThenCancelledLeavesAnEmptyDocument)
{
    BuildDocument();
    const QString old = File(QStringLiteral("old.pla"));
    PlasmidForm->SaveDialog1.FileName = old;
    AnswerQuestion(true);
    AnswerFileDialog(std::nullopt);
    PlasmidForm->Open1Click();
    EXPECT_TRUE(DocumentIsEmpty());
    EXPECT_TRUE(SameImage(MapBitmap(), BlankMap(), QStringLiteral("open-cancelled")));
    EXPECT_FALSE(PlasmidForm->Genes1->isEnabled());
    EXPECT_TRUE(CentreLabelText().isEmpty());
    EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, old);
}

// The file is read and checked before the old plasmid goes, so a file that cannot be read takes
// nothing away.
TEST_F(DocumentCommandsTest, OpenConfirmedOfAFileThatCannotBeReadKeepsThePlasmid)
{
    BuildDocument();
    const QImage before = MapBitmap();
    const QString label = CentreLabelText();
    AnswerQuestion(true);
    AnswerFileDialog(File(QStringLiteral("missing.pla")));
    PlasmidForm->Open1Click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("File not found")});
    EXPECT_FALSE(DocumentIsEmpty());
    EXPECT_TRUE(PlasmidForm->Genes1->isEnabled());
    EXPECT_TRUE(PlasmidForm->SpeedButton2->isEnabled());
    EXPECT_EQ(CentreLabelText(), label);
    EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("open-failed")));
}

TEST_F(DocumentCommandsTest, OpenCancelledInTheQuestionKeepsEverything)
{
    BuildDocument();
    const QImage before = MapBitmap();
    AnswerQuestion(false);
    PlasmidForm->Open1Click();
    EXPECT_EQ(GeneDialog->GeneCount(), 1);
    EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("open-question-cancelled")));
}

TEST_F(DocumentCommandsTest, SaveAfterOpenWritesBackWithoutADialog)
{
    BuildDocument();
    const QString file = File(QStringLiteral("map.pla"));
    AnswerFileDialog(file);
    PlasmidForm->SaveAs1Click();
    ASSERT_TRUE(QFile::exists(file));

    AnswerQuestion(true);
    AnswerFileDialog(file);
    PlasmidForm->Open1Click();
    Doc::AddSite(QStringLiteral("PstI"), 3609);
    PlasmidForm->Save1Click();

    PlasmidForm->ClearAll();
    AnswerFileDialog(file);
    PlasmidForm->Open1Click();
    EXPECT_EQ(SiteDialog->LstSite->Count(), 2);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DocumentCommandsTest, SaveAsOntoAnExistingFileOverwritesIt)
{
    BuildDocument();
    const QString file = File(QStringLiteral("existing.pla"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("something else");
    }
    AnswerFileDialog(file);
    PlasmidForm->SaveAs1Click();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 779 + 263 + 265 + 258 + 272 + 258);
}

TEST_F(DocumentCommandsTest, SaveAsAddsTheMapExtension)
{
    DefinePlasmid(QStringLiteral("pExt"), 500, false);
    const QString saved = File(QStringLiteral("noext.pla"));
    ASSERT_FALSE(QFile::exists(saved)) << "left by an earlier run";
    AnswerFileDialog(File(QStringLiteral("noext")));
    PlasmidForm->SaveAs1Click();

    ASSERT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();
    // No sites, MCS, genes or notes; the name as a counted field of 255; the length low byte first
    // (500 = 0x01F4); no date, no author; circular.
    QByteArray expected(779, '\0');
    expected.replace(8, 5, QByteArray("\4pExt"));
    expected[264] = '\xF4';
    expected[265] = '\x01';
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("noext"))));
    EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, saved);
}

// The sites and MCS dialogs keep their fields from one showing to the next, but not past the
// plasmid: once New or Open empties the document they show what a new plasmid's dialogs show.
TEST_F(DocumentCommandsTest, NewAndOpenLeaveNothingOfTheOldPlasmidInTheSitesAndMcsDialogs)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "Open" : "New");
        PlasmidForm->Document.Reset({});
        BuildDocument();
        // The site loaded and its name typed over, the MCS loaded and its start and end shown.
        SiteDialog->show();
        SiteDialog->LstSite->SetItemIndex(0);
        SiteDialog->LstSiteClick();
        SiteDialog->ChkLocation->setChecked(true);
        SiteDialog->EdtName->SetText(QStringLiteral("Typed"));
        SiteDialog->hide();
        MCSDialog->show();
        MCSDialog->LstSite->SetItemIndex(0);
        MCSDialog->LstSiteClick();
        MCSDialog->ChkShow->setChecked(true);
        MCSDialog->hide();
        ASSERT_EQ(MCSDialog->EdtStart->Text(), QStringLiteral("100"));
        SaveMap();

        AnswerQuestion(true);
        if (open) {
            AnswerFileDialog(std::nullopt);
            PlasmidForm->Open1Click();
        } else {
            AnswerModal([](QDialog&) { ParaDialog->Button1Click(); });
            PlasmidForm->New1Click();
        }
        for (const Platform::TEdit* field : {SiteDialog->EdtName, SiteDialog->EdtLocation, MCSDialog->EdtName,
                                             MCSDialog->EdtStart, MCSDialog->EdtEnd})
            EXPECT_EQ(field->Text(), QString()) << field->accessibleName().toStdString();
        EXPECT_FALSE(SiteDialog->ChkLocation->isChecked());
        EXPECT_FALSE(MCSDialog->ChkShow->isChecked());
        EXPECT_EQ(SiteDialog->LstSite->Tag, -1);
        EXPECT_EQ(MCSDialog->LstSite->Tag, -1);
    }
}

// New, Open, Import GenBank, Exit and the window's close button leave the map. With unsaved
// changes they ask whether to save them first, Save the default: Enter saves, as Save does, and
// the command goes on once the map is written; Escape and Cancel keep everything.
class LeavingTest : public DocumentCommandsTest {
protected:
    enum TCommand { cmNew, cmOpen, cmImport, cmExit, cmClose };
    static constexpr TCommand AllCommands[] = {cmNew, cmOpen, cmImport, cmExit, cmClose};
    static const char* NameOf(TCommand command)
    {
        static constexpr const char* Names[] = {"New", "Open", "Import", "Exit", "Close"};
        return Names[command];
    }
    static QString UnsavedQuestion(TCommand command)
    {
        return command == cmExit || command == cmClose
            ? QStringLiteral("The plasmid has unsaved changes. Save them before you exit?")
            : QStringLiteral("The plasmid has unsaved changes. Save them before it is deleted?");
    }

    // A plasmid with a change since it was saved, to the file named, if any.
    void BuildChangedDocument(const QString& fileName = QString())
    {
        PlasmidForm->Document.Reset({});
        PlasmidForm->SaveDialog1.FileName.clear();
        BuildDocument();
        if (!fileName.isEmpty()) {
            AnswerFileDialog(fileName);
            PlasmidForm->SaveAs1Click();
        }
        Doc::AddSite(QStringLiteral("PstI"), 3609);
        ASSERT_TRUE(PlasmidForm->Document.Modified());
    }

    // Runs the command, whose dialogs after the question, if it goes on, are cancelled. True when
    // it went on: New and Open emptied the document, Exit ended the program, the close was allowed.
    bool Leave(TCommand command, bool goesOn)
    {
        switch (command) {
        case cmNew:
            if (goesOn)
                AnswerModal([](QDialog&) { ParaDialog->Button1Click(); });
            PlasmidForm->New1Click();
            return !PlasmidForm->PlasmidDefined();
        case cmOpen:
        case cmImport:
            if (goesOn)
                AnswerFileDialog(std::nullopt);
            command == cmOpen ? PlasmidForm->Open1Click() : PlasmidForm->ImportGenbank1Click();
            return !PlasmidForm->PlasmidDefined();
        case cmExit: {
            const int before = TerminateRequests;
            PlasmidForm->Exit1Click();
            return TerminateRequests > before;
        }
        case cmClose:
            break;
        }
        QCloseEvent close;
        QCoreApplication::sendEvent(PlasmidForm, &close);
        return close.isAccepted();
    }

    // Answers the question with a key, after checking what it offers.
    void AnswerWithKey(Qt::Key key, QString* asked)
    {
        AnswerModal([key, asked](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr) << "the question of a map without unsaved changes";
            *asked = box->text();
            EXPECT_EQ(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
            QTest::keyClick(box, key);
        });
    }
};

TEST_F(LeavingTest, UnsavedChangesAreAskedAboutAndEscapeOrCancelKeepsEverything)
{
    for (const TCommand command : AllCommands) {
        SCOPED_TRACE(NameOf(command));
        BuildChangedDocument();
        const Document::TDocumentData before = PlasmidForm->Document.Data();
        const QImage picture = MapBitmap();
        QString asked;
        AnswerWithKey(Qt::Key_Escape, &asked);
        EXPECT_FALSE(Leave(command, false));
        EXPECT_EQ(asked, UnsavedQuestion(command));
        AnswerButton(QMessageBox::Cancel);
        EXPECT_FALSE(Leave(command, false));
        EXPECT_EQ(PlasmidForm->Document.Data(), before);
        EXPECT_TRUE(PlasmidForm->Document.Modified());
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("kept-%1").arg(QLatin1String(NameOf(command)))));

        AnswerButton(QMessageBox::Discard);
        EXPECT_TRUE(Leave(command, true)) << "Discard throws the changes away";
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(LeavingTest, EnterSavesTheChangesAsSaveDoesAndTheCommandGoesOn)
{
    const QString file = File(QStringLiteral("left.pla"));
    for (const bool named : {true, false}) {
        for (const TCommand command : AllCommands) {
            SCOPED_TRACE(NameOf(command));
            SCOPED_TRACE(named ? "saved before" : "never saved");
            QFile::remove(file);
            BuildChangedDocument(named ? file : QString());
            const Document::TDocumentData changed = PlasmidForm->Document.Data();
            QString asked;
            AnswerWithKey(Qt::Key_Return, &asked);
            // A map that has no file yet is saved as Save As saves it.
            if (!named)
                AnswerFileDialog(file);
            EXPECT_TRUE(Leave(command, true));
            Editing::TMapDocument saved;
            saved.Open(file);
            EXPECT_EQ(saved.Data().Sites, changed.Sites);
        }
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(LeavingTest, ASaveThatIsCancelledOrFailsStopsTheCommand)
{
    for (const TCommand command : AllCommands) {
        SCOPED_TRACE(NameOf(command));
        // Never saved: Save asks for a name, and the user cancels.
        BuildChangedDocument();
        const Document::TDocumentData before = PlasmidForm->Document.Data();
        AnswerButton(QMessageBox::Save);
        AnswerFileDialog(std::nullopt);
        EXPECT_FALSE(Leave(command, false));
        EXPECT_EQ(PlasmidForm->Document.Data(), before);
        EXPECT_TRUE(Messages.empty());

        // A file that cannot be written: the error is shown, and nothing goes.
        PlasmidForm->SaveDialog1.FileName = File(QStringLiteral("missing-folder/map.pla"));
        AnswerButton(QMessageBox::Save);
        EXPECT_FALSE(Leave(command, false));
        EXPECT_EQ(Messages.size(), 1u);
        EXPECT_EQ(PlasmidForm->Document.Data(), before);
        EXPECT_TRUE(PlasmidForm->Document.Modified());
        Messages.clear();
    }
}

} // namespace
