#include "appsetup.h"
#include "documents.h"
#include "mainwindow.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));

    kit::QtTimerDriver timers;
    parvel::SystemDesktop desktop;
    parvel::TrainerWindows windows(desktop, timers);
    // The main window's own icon, so that the window system's sizes of it are
    // painted once for the main window and every dialog.
    QApplication::setWindowIcon(windows.mainWindow->windowIcon());
    windows.showMainWindow();
    return QApplication::exec();
}
