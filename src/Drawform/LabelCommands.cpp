// Enter and Delete on the map view's focused label: the dialog of its feature with the feature's
// entry chosen, and the feature deleted once the user agrees.

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Map/LabelAccess.h"
#include "Mcsdia/Mcsdia.h"
#include "Platform/Question.h"
#include "Sitedia/Sitedia.h"

#include <functional>

using Map::TLabelKind;

void TPlasmidForm::OpenLabelDialog(Map::TLabelRef label)
{
    switch (label.Kind) {
    case TLabelKind::lkSite:
        SiteDialog->OpenAt(label.Index);
        break;
    case TLabelKind::lkMcs:
        // Entry 0 stands for the MCS itself.
        MCSDialog->OpenAt(0);
        break;
    case TLabelKind::lkGene:
        GeneDialog->OpenAt(label.Index);
        break;
    }
}

void TPlasmidForm::DeleteLabelFeature(Map::TLabelRef label)
{
    const QString name = Map::LabelName(Document.Data(), label);
    QString question;
    std::function<void()> remove;
    switch (label.Kind) {
    case TLabelKind::lkSite:
        question = QStringLiteral("Delete the restriction site %1?").arg(name);
        remove = [&] { Document.RemoveSites({label.Index}); };
        break;
    case TLabelKind::lkMcs:
        question = QStringLiteral("Delete the multiple cloning site?");
        remove = [&] { Document.SetMcs(std::nullopt); };
        break;
    case TLabelKind::lkGene:
        question = QStringLiteral("Delete the gene %1?").arg(name);
        remove = [&] { Document.RemoveGene(label.Index); };
        break;
    }
    if (Platform::AskYesNo(question, QStringLiteral("Orbimap")))
        remove();
}
