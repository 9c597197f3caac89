/*
 * Sets up the application, builds the windows around a timer driver and a desktop, shows the main
 * one and runs the event loop.
 */
#include "appsetup.h"
#include "documents.h"
#include "icons.h"
#include "mainwindow.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));

    // Declared before the windows, as desktop is, so both are destroyed after them.
    kit::QtTimerDriver timers;
    parvel::SystemDesktop desktop;
    parvel::TrainerWindows windows(desktop, timers);
    common::setApplicationIcon(*windows.mainWindow,
                               kit::bakedIcon(parvel::icons::application(), parvel::icons::bakedApplication()));
    windows.showMainWindow();
    return QApplication::exec();
}
