// New, Open, Save and Save As, and emptying the document.

#include "Askdia/Askdia.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Plafile/Plafile.h"
#include "Platform/MessageBox.h"
#include "Platform/Modal.h"
#include "Sitedia/Sitedia.h"

#include <QLabel>

namespace {

bool PlasmidDefined() { return ParaDialog->RetLength() > 0; }

bool AskNew()
{
    AskDialog->Ask(QStringLiteral("asknew"));
    return AskDialog->Tag == 1;
}

// Reads the whole chosen file and checks it; false when it cannot enter the document, which the
// error box has reported. Nothing of the document is touched here.
bool ReadChosenFile(const QString& fileName, Document::TPlaDocument& doc)
{
    try {
        doc = Document::ReadDocument(fileName);
    } catch (const Document::EInOutError& error) {
        Platform::ShowError(error.Message());
        return false;
    }
    return true;
}

void AddChosenFile(const QString& fileName, const Document::TPlaDocument& doc)
{
    Plafile::AddDocument(doc);
    PlasmidForm->SaveDialog1.FileName = fileName;
    ParaDialog->PlasmidLength->setEnabled(false);
}

void WriteTo(const QString& fileName)
{
    try {
        Plafile::WritePlaFile(fileName);
    } catch (const Document::EInOutError& error) {
        Platform::ShowError(error.Message());
    }
}

// Saving a map without a plasmid would overwrite a file with nothing.
bool RefuseEmptySave()
{
    if (PlasmidDefined())
        return false;
    Platform::MessageBox(QStringLiteral("There is no plasmid to save: the map has no valid length."),
                         Platform::ErrorCaption);
    return true;
}

} // namespace

void TPlasmidForm::ClearAll()
{
    SiteDialog->DeleteAll();
    MCSDialog->DeleteAll();
    for (int i = GeneDialog->GeneCount() - 1; i >= 0; --i) {
        delete GeneDialog->Gene(i);
        GeneDialog->GeneBox->Delete(i);
    }
    ParaDialog->PlasmidLength->SetText(QString());
    ParaDialog->PlasmidName->SetText(QString());
    NoteDialog->EdtAuthor->SetText(QString());
    NoteDialog->EdtDate->SetText(QString());
    NoteDialog->EdtNotes->ClearLines();
}

void TPlasmidForm::New1Click()
{
    if (PlasmidDefined()) {
        if (!AskNew())
            return;
        ClearAll();
        EnableCommands();
        SaveDialog1.FileName.clear();
        ParaDialog->PlasmidLength->setEnabled(true);
        GeneDialog->ClearScreen();
        Platform::ExecModal(*ParaDialog);
        return;
    }
    ParaDialog->PlasmidLength->setEnabled(true);
    Platform::ExecModal(*ParaDialog);
}

void TPlasmidForm::Open1Click()
{
    Document::TPlaDocument doc;
    if (PlasmidDefined()) {
        if (AskNew()) {
            OpenDialog1.FileName = QStringLiteral("*.pla");
            const bool chosen = OpenDialog1.Execute();
            // A file that cannot be read is refused before the old plasmid is touched.
            if (chosen && !ReadChosenFile(OpenDialog1.FileName, doc))
                return;
            ClearAll();
            GeneDialog->ClearScreen();
            if (!chosen) {
                // The user confirmed that the old plasmid goes: cancelling the file leaves none.
                ParaDialog->PlasmidLength->SetText(QString());
                ParaDialog->PlasmidName->SetText(QString());
                ParaLabel->setText(QString());
                DisableCommands();
                return;
            }
            AddChosenFile(OpenDialog1.FileName, doc);
        }
    } else if (OpenDialog1.Execute()) {
        OpenChosenFile(OpenDialog1.FileName);
        return;
    }
    GeneDialog->DrawGene();
}

void TPlasmidForm::OpenChosenFile(const QString& fileName)
{
    // The name the Open dialog starts with next time, as after a choice in it.
    OpenDialog1.FileName = fileName;
    Document::TPlaDocument doc;
    if (!ReadChosenFile(fileName, doc))
        return;
    AddChosenFile(fileName, doc);
    GeneDialog->DrawGene();
}

void TPlasmidForm::Save1Click()
{
    if (SaveDialog1.FileName.isEmpty()) {
        SaveAs1Click();
        return;
    }
    if (RefuseEmptySave())
        return;
    WriteTo(SaveDialog1.FileName);
}

void TPlasmidForm::SaveAs1Click()
{
    if (RefuseEmptySave())
        return;
    if (SaveDialog1.Execute())
        WriteTo(SaveDialog1.FileName);
}
