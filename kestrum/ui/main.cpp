#include "appsetup.h"
#include "artwork.h"
#include "kestrumwindows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));

    QApplication::setWindowIcon(kestrum::pictureIcon(kestrum::Picture::Setup));

    kestrum::SystemDesktop desktop;
    kestrum::KestrumWindows windows(desktop);
    kestrum::TForm1 &form1 = *windows.form1;
    QObject::connect(&form1, &kestrum::TForm1::closed, &app, &QApplication::quit);

    form1.show();
    if (const QScreen *screen = form1.screen()) {
        QRect frame = form1.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form1.move(frame.topLeft());
    }
    return app.exec();
}
