#include "Drawform/CreateForms.h"
#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"
#include "Platform/Help.h"
#include "Splash/Splash.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orbimap"));

    {
        // The splash screen goes before the main window shows, also when creating the forms fails.
        auto splash = std::make_unique<TSplashScreen>();
        splash->show();
        splash->repaint();
        QApplication::processEvents();
        CreateForms();
        Platform::SetHelpFile(QStringLiteral("ORBIMAP.HLP"));
    }
    DisableCommands();
    PlasmidForm->show();
    return QApplication::exec();
}
