#include "appsetup.h"
#include "documents.h"
#include "icons.h"
#include "program.h"
#include "qttimerdriver.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    QApplication::setWindowIcon(parvel::icons::application());

    kit::QtTimerDriver timers;
    parvel::Desktop desktop;
    parvel::Program program(timers, desktop);
    program.showMainWindow();
    return QApplication::exec();
}
