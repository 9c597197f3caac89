#include "appsetup.h"
#include "dialogs.h"
#include "mainwindow.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("Tobrel");
    common::setupApplication(app, "Калькулятор параметров схем замещения");

    tobrel::TForm1 form1;
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - QPoint(form1.width() / 2, form1.height() / 2));
    form1.show();

    tobrel::TForm5 form5(&form1);
    tobrel::TForm6 form6(&form1);
    tobrel::TForm2 form2(&form1);
    form1.setDialogs(&form5, &form6, &form2);

    return app.exec();
}
