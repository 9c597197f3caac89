#include "appsetup.h"
#include "desktop.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title is what the task bar shows, since the window has no title bar.
    common::setupApplication(app, QStringLiteral("Ostrevna"));

    velgor::SystemDesktop desktop;
    velgor::TForm1 form(desktop);
    form.show();
    return QApplication::exec();
}
