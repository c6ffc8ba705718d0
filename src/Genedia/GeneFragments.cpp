// Genes after a fragment edit: they move, grow, shrink or vanish, and every label goes back to its
// default places. The length field already holds the new length, which the shape points use.

#include "Genedia/Genedia.h"

#include <algorithm>

void TGeneDialog::AddBit(std::int16_t start, std::int16_t length)
{
    for (int i = 0; i < GeneCount(); ++i) {
        TGeneObj* gene = Gene(i);
        // The two ends move separately: a gene that holds the insertion point grows.
        if (gene->StartPos >= start)
            gene->StartPos = static_cast<std::int16_t>(gene->StartPos + length);
        if (gene->EndPos >= start)
            gene->EndPos = static_cast<std::int16_t>(gene->EndPos + length);
        LoCalcGene(gene);
        AddGenePanel(gene);
    }
}

void TGeneDialog::CutBit(std::int16_t start, std::int16_t end)
{
    const int cut = end - start;
    // From the last to the first, so removals do not disturb the entries still to be visited.
    for (int i = GeneCount() - 1; i >= 0; --i) {
        TGeneObj* gene = Gene(i);
        const int lo = std::min(gene->StartPos, gene->EndPos);
        const int hi = std::max(gene->StartPos, gene->EndPos);
        if (start <= lo && hi <= end) {
            delete gene;
            GeneBox->Delete(i);
            continue;
        }
        // Both ends move together, also for a gene that began before the fragment.
        if (hi >= end) {
            gene->StartPos = static_cast<std::int16_t>(std::max(0, gene->StartPos - cut));
            gene->EndPos = static_cast<std::int16_t>(std::max(0, gene->EndPos - cut));
        }
        LoCalcGene(gene);
        AddGenePanel(gene);
    }
}
