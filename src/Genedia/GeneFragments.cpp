// Genes after a fragment edit: they move, grow, shrink or vanish, and every label goes back to its
// default places. The length field already holds the new length, which the shape points use.

#include "Genedia/Genedia.h"

#include "Document/FragmentEdits.h"
#include "Platform/Numbers.h"

#include <optional>

void TGeneDialog::AddBit(std::int16_t start, std::int16_t length)
{
    for (int i = 0; i < GeneCount(); ++i) {
        TGeneObj* gene = Gene(i);
        const Document::TSpan moved = Document::GeneAfterInsert({gene->StartPos, gene->EndPos}, start, length);
        gene->StartPos = Platform::Wrap16(moved.Start);
        gene->EndPos = Platform::Wrap16(moved.End);
        LoCalcGene(gene);
        AddGenePanel(gene);
    }
}

void TGeneDialog::CutBit(std::int16_t start, std::int16_t end)
{
    // From the last to the first, so removals do not disturb the entries still to be visited.
    for (int i = GeneCount() - 1; i >= 0; --i) {
        TGeneObj* gene = Gene(i);
        const std::optional<Document::TSpan> kept = Document::GeneAfterDelete({gene->StartPos, gene->EndPos}, start, end);
        if (!kept) {
            delete gene;
            GeneBox->Delete(i);
            continue;
        }
        gene->StartPos = Platform::Wrap16(kept->Start);
        gene->EndPos = Platform::Wrap16(kept->End);
        LoCalcGene(gene);
        AddGenePanel(gene);
    }
}
