/*
 * Passes each dialog to one replaceable runner, which starts as QDialog's own exec.
 */
#include "Platform/Modal.h"

#include <QDialog>

namespace Platform {

namespace {

int RealExec(QDialog& dialog) { return dialog.exec(); }

TModalRunner& Runner()
{
    static TModalRunner runner = RealExec;
    return runner;
}

} // namespace

int ExecModal(QDialog& dialog) { return Runner()(dialog); }

TModalRunner SetModalRunner(TModalRunner runner)
{
    TModalRunner previous = Runner();
    // Calling an empty std::function would throw, so RealExec takes its place.
    Runner() = runner ? std::move(runner) : TModalRunner(RealExec);
    return previous;
}

} // namespace Platform
