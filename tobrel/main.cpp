/*
 * Sets up Qt, opens the calculator window and lends it three dialogs.
 */
#include "appsetup.h"
#include "calculatorwindow.h"
#include "dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("Tobrel");
    common::setupApplication(app, "Калькулятор параметров схем замещения");

    tobrel::CalculatorWindow window;
    window.centreOnScreen();
    window.show();

    // Declared after the window, these go out of scope first, so the parent never deletes them.
    tobrel::AboutDialog about(&window);
    tobrel::PurposeDialog purpose(&window);
    tobrel::InputErrorDialog error(&window);
    window.setDialogs(&about, &purpose, &error);

    return app.exec();
}
