#include "appsetup.h"
#include "documents.h"
#include "icons.h"
#include "program.h"
#include "qtrelaytimer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    QApplication::setWindowIcon(parvel::icons::application());

    parvel::QtTimerFactory timers;
    parvel::Desktop desktop;
    parvel::Program program(timers, desktop);
    program.showMainWindow();
    return QApplication::exec();
}
