#include "appsetup.h"
#include "desktop.h"
#include "launcherwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title is what the task bar shows, since the window has no title bar.
    common::setupApplication(app, QStringLiteral("Ostrevna"));

    velgor::SystemDesktop desktop;
    velgor::LauncherWindow form(desktop);
    form.show();
    return QApplication::exec();
}
