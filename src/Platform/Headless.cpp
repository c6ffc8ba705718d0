/*
 * Sets Qt up to run without a display by installing a message filter and choosing a platform
 * through the environment.
 */
#include "Platform/Headless.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace Platform {

namespace {

const char* ProgramName = "";

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", ProgramName, qPrintable(message));
}

} // namespace

void PrepareHeadless(const char* program)
{
    // The pointer is kept, not copied here, so the string must outlive every later message.
    ProgramName = program;
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace Platform
