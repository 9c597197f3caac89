// The differential trainer's windows: the main window from start to a fault
// in protection mode, and every dialog.

#include "shooter.h"

#include "appsetup.h"
#include "documents.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    screens::Shooter s(argc, argv);

    // The lines that name the program's classes.
    kit::QtTimerDriver timers; parvel::SystemDesktop desktop;
    parvel::TrainerWindows windows(desktop, timers); windows.showMainWindow();

    QWidget *main = s.window(QStringLiteral("Form1"));
    s.shot(main, QStringLiteral("main-start"));
    s.shotMenus(main, QStringLiteral("menu-start"));

    s.trigger(main, QStringLiteral("Задание"));
    QWidget *assignment = s.window(QStringLiteral("FormZadan"));
    s.shot(assignment, QStringLiteral("assignment"));
    s.click(assignment, QStringLiteral("SpeedButton1"));
    s.shotMenus(main, QStringLiteral("menu-assigned"));

    s.trigger(main, QStringLiteral("Вариант"));
    QWidget *variant = s.window(QStringLiteral("FormVar"));
    s.shot(variant, QStringLiteral("variant-empty"));
    s.click(variant, QStringLiteral("SpeedButton5"));
    s.shot(variant, QStringLiteral("variant-7"));
    s.click(variant, QStringLiteral("SpeedButton1"));
    s.shot(variant, QStringLiteral("variant-0"));
    // The first press locks the variant buttons; from then on typed values count.
    s.type(variant, QStringLiteral("Edit4"), QString());
    s.shotModal([&] { s.click(variant, QStringLiteral("SpeedButton2")); }, QStringLiteral("error-variant"));
    s.type(variant, QStringLiteral("Edit4"), QStringLiteral("0,087"));
    s.shot(variant, QStringLiteral("variant-locked"));
    s.click(variant, QStringLiteral("SpeedButton2"));
    s.shot(main, QStringLiteral("main-variant"));
    s.shotMenus(main, QStringLiteral("menu-variant"));

    const QStringList closeButtons{"Q1v", "Qv2", "Qv3", "Qv4", "Qv5"};
    for (const QString &name : closeButtons)
        s.click(main, name);
    s.shot(main, QStringLiteral("main-closed"));
    s.click(main, QStringLiteral("K3B"));
    s.shot(main, QStringLiteral("main-measure-k3"));
    s.click(main, QStringLiteral("sbros"));
    s.shot(main, QStringLiteral("main-measure-reset"));

    s.trigger(main, QStringLiteral("Настройка"));
    QWidget *settings = s.window(QStringLiteral("FormNastr"));
    s.shot(settings, QStringLiteral("settings-empty"));
    s.shotModal([&] { s.click(settings, QStringLiteral("SpeedButton1")); }, QStringLiteral("error-settings"));
    s.type(settings, QStringLiteral("Israb1"), QStringLiteral("1"));
    s.type(settings, QStringLiteral("Israb2"), QStringLiteral("1,5"));
    s.shot(settings, QStringLiteral("settings-filled"));
    s.click(settings, QStringLiteral("SpeedButton1"));
    s.shot(main, QStringLiteral("main-configured"));

    s.click(main, QStringLiteral("RBZ"));
    s.shot(main, QStringLiteral("main-protection"));
    for (const QString &name : closeButtons)
        s.click(main, name);
    // The relay timers run only when events are handled, so this is the moment
    // of the fault with the protection still timing.
    s.click(main, QStringLiteral("RadioButton2"));
    s.click(main, QStringLiteral("K1B"));
    s.shot(main, QStringLiteral("main-protection-k1"));
    s.waitUntilStill(main, 2500, 20000);
    s.shot(main, QStringLiteral("main-protection-k1-tripped"));

    s.trigger(main, QStringLiteral("О программе"));
    s.shot(s.window(QStringLiteral("frmAbout")), QStringLiteral("about"));
    s.trigger(main, QStringLiteral("Вариант"));
    s.shot(variant, QStringLiteral("variant-again"));

    return s.finish();
}
