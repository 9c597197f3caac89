// The directional trainer's windows: the main window from start to a fault
// in protection mode, and every dialog.

#include "shooter.h"

#include "appsetup.h"
#include "trainerwindows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));
    screens::Shooter s(argc, argv);

    // The one line that names the program's classes.
    kestrum::SystemDesktop desktop; kestrum::TrainerWindows windows(desktop);

    QWidget *main = s.window(QStringLiteral("TForm1"));
    main->show();
    s.shot(main, QStringLiteral("main-start"));
    s.shotMenus(main, QStringLiteral("menu-start"));

    s.trigger(main, QStringLiteral("MenuWorkZadan"));
    QWidget *assignment = s.window(QStringLiteral("TFormZadan"));
    s.shot(assignment, QStringLiteral("assignment"));
    s.click(assignment, QStringLiteral("SpeedButton1"));
    s.shotMenus(main, QStringLiteral("menu-assigned"));

    s.shotModal([&] { s.trigger(main, QStringLiteral("MenuWorkVar")); }, QStringLiteral("variant-empty"), {},
                [&](QWidget *dialog) {
                    s.shotModal([&] { s.click(dialog, QStringLiteral("SpeedButton1")); },
                                QStringLiteral("error-variant"));
                    s.click(dialog, QStringLiteral("Var3"));
                    s.shot(dialog, QStringLiteral("variant-3"));
                    s.click(dialog, QStringLiteral("Var0"));
                    s.shot(dialog, QStringLiteral("variant-0"));
                    s.click(dialog, QStringLiteral("SpeedButton1"));
                });
    s.shot(main, QStringLiteral("main-variant"));
    s.shotMenus(main, QStringLiteral("menu-variant"));

    for (int n = 1; n <= 8; ++n)
        s.click(main, QStringLiteral("Q%1v").arg(n));
    s.shot(main, QStringLiteral("main-closed"));
    s.click(main, QStringLiteral("k2"));
    s.shot(main, QStringLiteral("main-measure-k2"));
    s.click(main, QStringLiteral("Q1o"));
    s.shot(main, QStringLiteral("main-measure-k2-q1-open"));
    // With Q2 open too the fault is fed no more and clears.
    s.click(main, QStringLiteral("Q2o"));
    s.shot(main, QStringLiteral("main-measure-cleared"));
    s.click(main, QStringLiteral("Q1v"));
    s.click(main, QStringLiteral("Q2v"));

    s.trigger(main, QStringLiteral("MenuWorkNastr"));
    QWidget *settings = s.window(QStringLiteral("TFormNastrRZ"));
    s.shot(settings, QStringLiteral("settings-empty"));
    s.shotModal([&] { s.click(settings, QStringLiteral("SpeedButton1")); }, QStringLiteral("error-settings"));
    const QStringList times{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};
    for (int n = 1; n <= 8; ++n) {
        s.type(settings, QStringLiteral("IRZ%1").arg(n), QStringLiteral("0,1"));
        s.type(settings, QStringLiteral("TRZ%1").arg(n), times[n - 1]);
    }
    for (int n : {2, 3, 4, 5})
        s.check(settings, QStringLiteral("VkKW%1").arg(n), true);
    s.check(settings, QStringLiteral("VkRZ8"), false);
    s.shot(settings, QStringLiteral("settings-filled"));
    s.click(settings, QStringLiteral("SpeedButton1"));
    s.shot(main, QStringLiteral("main-configured"));

    s.click(main, QStringLiteral("BtnRZ"));
    s.shot(main, QStringLiteral("main-protection"));
    // The relay timers run only when events are handled, so this is the moment
    // of the fault with every picked-up relay still timing.
    s.click(main, QStringLiteral("RB2"));
    s.click(main, QStringLiteral("k1"));
    s.shot(main, QStringLiteral("main-protection-k1"));
    s.waitUntilStill(main, 2500, 20000);
    s.shot(main, QStringLiteral("main-protection-k1-tripped"));
    s.click(main, QStringLiteral("Sbros"));
    s.shot(main, QStringLiteral("main-protection-reset"));

    s.trigger(main, QStringLiteral("MenuHelpAbout"));
    s.shot(s.window(QStringLiteral("TFormAbout")), QStringLiteral("about"));
    // Opened again the way the student does: the fields stay read-only.
    s.shotModal([&] { s.trigger(main, QStringLiteral("MenuWorkVar")); }, QStringLiteral("variant-again"));

    return s.finish();
}
