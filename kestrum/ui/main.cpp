/*
 * Starts the Qt application, builds the trainer's windows and runs the event loop until the main
 * window reports that it has closed.
 */
#include "appsetup.h"
#include "artwork.h"
#include "trainerwindows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));

    // Declared before the windows, so that it outlives them.
    kestrum::SystemDesktop desktop;
    kestrum::TrainerWindows windows(desktop);
    common::setApplicationIcon(*windows.mainWindow,
                               kit::bakedIcon(kestrum::windowIcon(), kestrum::bakedWindowIcon()));
    kestrum::MainWindow &mainWindow = *windows.mainWindow;
    QObject::connect(&mainWindow, &kestrum::MainWindow::closed, &app, &QApplication::quit);

    windows.showMainWindow();
    return app.exec();
}
