#include "appsetup.h"
#include "documents.h"
#include "icons.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    QApplication::setWindowIcon(parvel::icons::application());

    kit::QtTimerDriver timers;
    parvel::SystemDesktop desktop;
    parvel::TrainerWindows windows(desktop, timers);
    windows.showMainWindow();
    return QApplication::exec();
}
