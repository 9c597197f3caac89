// The launcher's window.

#include "shooter.h"

#include "appsetup.h"
#include "desktop.h"
#include "launcherwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Ostrevna"));
    screens::Shooter s(argc, argv);

    // The line that names the program's classes.
    velgor::SystemDesktop desktop;
    velgor::LauncherWindow form(desktop);
    form.show();

    s.shot(s.window(QStringLiteral("Form1")), QStringLiteral("main-start"));
    return s.finish();
}
