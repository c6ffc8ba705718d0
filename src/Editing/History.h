#pragma once
// The document's history within one run: the steps done, oldest first, then the steps undone that
// can be redone, and the point where the document was last opened or saved. It has no limit; each
// step holds only what it changed.

#include "Editing/EditStep.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Editing {

class THistory {
public:
    // A new document: nothing to undo or redo, and the document as it was opened.
    void Clear();
    // A step that was just done. The steps undone before it can no longer be redone, so a saved
    // state among them is out of reach.
    void Push(TEditStep step);

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }
    // The names of the step that Undo and Redo would take; empty when there is none.
    QString UndoName() const;
    QString RedoName() const;
    // The step to exchange with the document for Undo or Redo; the history counts it as undone or
    // done again. Only when CanUndo or CanRedo.
    TEditStep& Back();
    TEditStep& Forward();

    // The document as it is now was written or read.
    void MarkClean() { FClean = FDone; }
    bool Clean() const { return FClean == FDone; }

private:
    std::vector<TEditStep> FSteps;
    // The steps before this index are done, the others undone.
    std::size_t FDone = 0;
    // How many steps were done when the document was last opened or saved; none once that state
    // cannot come back.
    std::optional<std::size_t> FClean = 0;
};

} // namespace Editing
