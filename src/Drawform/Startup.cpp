#include "Drawform/Startup.h"

#include "Drawform/CreateForms.h"
#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"
#include "Platform/Help.h"
#include "Platform/Startup.h"
#include "Splash/Splash.h"

#include <memory>

void StartUp(const QString& mapFile)
{
    // The splash screen is the first window: the pictures and fonts must be there before it.
    Platform::PrepareApplication();
    {
        // The splash screen goes before the main window shows, also when creating the forms fails.
        const auto splash = std::make_unique<TSplashScreen>();
        splash->ShowPainted();
        CreateForms();
        Platform::SetHelpFile(QStringLiteral("ORBIMAP.HLP"));
    }
    PlasmidForm->show();
    // After the show, so that an error box about the file stands over the main window.
    if (!mapFile.isEmpty())
        PlasmidForm->OpenChosenFile(mapFile);
}
