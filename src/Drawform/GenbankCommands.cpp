// File > Import GenBank and File > Export GenBank.

#include "Drawform/Drawform.h"
#include "Genbank/GenbankFile.h"
#include "Map/DefaultPlaces.h"
#include "Document/DocumentRecord.h"
#include "Platform/MessageBox.h"
#include "Platform/Modal.h"

#include <QDate>
#include <QMessageBox>

namespace {

const QString ImportCaption = QStringLiteral(" GenBank import ");
const QString ExportCaption = QStringLiteral(" GenBank export ");

bool AskFillSequence()
{
    QMessageBox question(QMessageBox::Question, ExportCaption,
                         QStringLiteral("The map has no sequence. Write n in its place, for programs that take "
                                        "a record without sequence for 0 bp long?"),
                         QMessageBox::Yes | QMessageBox::No, PlasmidForm);
    question.setDefaultButton(QMessageBox::No);
    return Platform::ExecModal(question) == QMessageBox::Yes;
}

} // namespace

// The imported map is a new one: it has no file of its own until it is saved.
std::optional<TPlasmidForm::TChosenMap> TPlasmidForm::ReadChosenGenbank(const QString& fileName)
{
    Genbank::TFileImport read = Genbank::ImportGenbankFile(fileName);
    if (!read.Import) {
        Platform::ShowError(QStringLiteral("Unable to import \"%1\": %2").arg(fileName, read.Error));
        return std::nullopt;
    }
    Map::PlaceNewLabels(read.Import->Document);
    return TPlasmidForm::TChosenMap{Document::ToRecord(read.Import->Document), QString(),
                                    std::move(read.Import->Sequence), read.Import->Report.Lines(), ImportCaption};
}

void TPlasmidForm::ImportGenbank1Click() { OpenMap(ImportDialog1, QStringLiteral("*.gb"), ReadChosenGenbank); }

void TPlasmidForm::ExportGenbank1Click()
{
    if (RefuseEmptySave() || !ExportDialog1.Execute())
        return;
    const bool fill = !Document.Sequence() && AskFillSequence();
    const QString problem = Genbank::ExportGenbankFile(ExportDialog1.FileName, Document.Data(),
                                                       Document.Sequence(), {QDate::currentDate(), fill});
    if (!problem.isEmpty())
        Platform::ShowError(QStringLiteral("Unable to export \"%1\": %2").arg(ExportDialog1.FileName, problem));
}
