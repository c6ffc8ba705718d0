#include "Platform/Startup.h"

#include <QFont>
#include <QtGlobal>

// Resources compiled into a static library must be registered by name, outside any namespace.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace Platform {

void PrepareApplication()
{
    static const bool prepared = [] {
        RegisterResources();
        for (const char* family : {"Arial", "MS Sans Serif", "System"})
            QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)prepared;
}

} // namespace Platform
