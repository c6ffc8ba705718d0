#include "Platform/Application.h"

#include <QCoreApplication>

namespace Platform {

namespace {

void RealTerminate(int exitCode) { QCoreApplication::exit(exitCode); }

TTerminator& Terminator()
{
    static TTerminator terminator = RealTerminate;
    return terminator;
}

} // namespace

void Terminate(int exitCode) { Terminator()(exitCode); }

TTerminator SetTerminator(TTerminator terminator)
{
    TTerminator previous = Terminator();
    Terminator() = terminator ? std::move(terminator) : TTerminator(RealTerminate);
    return previous;
}

} // namespace Platform
