#include "Editing/History.h"

namespace Editing {

void THistory::Clear()
{
    FSteps.clear();
    FDone = 0;
    FClean = 0;
}

void THistory::Push(TEditStep step)
{
    FSteps.erase(FSteps.begin() + static_cast<std::ptrdiff_t>(FDone), FSteps.end());
    if (FClean && *FClean > FDone)
        FClean.reset();
    FSteps.push_back(std::move(step));
    ++FDone;
}

QString THistory::UndoName() const { return CanUndo() ? FSteps[FDone - 1].Name : QString(); }

QString THistory::RedoName() const { return CanRedo() ? FSteps[FDone].Name : QString(); }

TEditStep& THistory::Back() { return FSteps.at(--FDone); }

TEditStep& THistory::Forward() { return FSteps.at(FDone++); }

} // namespace Editing
