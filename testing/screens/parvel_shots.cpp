// The differential trainer's windows: the main window from start to a fault
// in protection mode, and every dialog.

#include "shooter.h"

#include "appsetup.h"
#include "documents.h"
#include "mainwindow.h"
#include "trainerwindows.h"
#include "virtualclock.h"

#include <QApplication>
#include <QEnterEvent>

#include <cstdlib>
#include <ctime>

int main(int argc, char *argv[])
{
    // The journal shows times of day; with a fixed zone and a wall clock that
    // runs with the relay timers' virtual clock they are the same on every run.
    qputenv("TZ", "UTC");
    tzset();
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    screens::Shooter s(argc, argv);

    // The lines that name the program's classes.
    kit::VirtualClock timers;
    parvel::SystemDesktop desktop;
    parvel::TrainerWindows windows(desktop, timers);
    windows.showMainWindow();
    constexpr std::int64_t tenOClock = 1'797'328'800'000; // 15.12.2026 10:00:00 UTC
    windows.mainWindow->setJournalWallClock([&timers] { return tenOClock + timers.now(); });

    // The pointer resting on a control while the window is saved; it leaves
    // again afterwards.
    const auto shotHover = [&s](QWidget *window, const QString &control, const QString &file) {
        QWidget *target = s.find(window, control);
        if (!target) {
            s.shot(nullptr, file);
            return;
        }
        const QPointF centre = QRectF(target->rect()).center();
        QEnterEvent enter(centre, target->mapTo(target->window(), centre), target->mapToGlobal(centre));
        QCoreApplication::sendEvent(target, &enter);
        s.shot(window, file);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(target, &leave);
    };

    // The student's pause between steps, so that the journal's times of day
    // move on and no step falls on the instant a fault was cleared.
    const auto pause = [&timers] { timers.advance(1000); };

    QWidget *main = s.window(QStringLiteral("Form1"));
    const QStringList closeButtons{"Q1v", "Qv2", "Qv3", "Qv4", "Qv5"};

    // Run again by shoot.sh on a screen of a student's size (argv[2], as
    // "1024x768"): the trainer as it starts, with its journal and then its
    // check opened beside it by the program's own placement.
    if (argc > 2) {
        s.trigger(main, QStringLiteral("Задание"));
        s.click(s.window(QStringLiteral("FormZadan")), QStringLiteral("SpeedButton1"));
        s.trigger(main, QStringLiteral("Вариант"));
        QWidget *variant = s.window(QStringLiteral("FormVar"));
        s.click(variant, QStringLiteral("SpeedButton1"));
        s.click(variant, QStringLiteral("SpeedButton2"));
        for (const QString &name : closeButtons) {
            pause();
            s.click(main, name);
        }
        s.trigger(main, QStringLiteral("Настройка"));
        QWidget *settings = s.window(QStringLiteral("FormNastr"));
        s.type(settings, QStringLiteral("Israb1"), QStringLiteral("1"));
        s.type(settings, QStringLiteral("Israb2"), QStringLiteral("1,5"));
        s.click(settings, QStringLiteral("SpeedButton1"));
        pause();
        s.click(main, QStringLiteral("K3B"));
        s.trigger(main, QStringLiteral("Журнал"));
        s.trigger(main, QStringLiteral("Проверка защиты"));
        s.shotScreen({main, s.window(QStringLiteral("journalWindow")), s.window(QStringLiteral("FormCheck"))},
                     QStringLiteral("beside-") + QString::fromLocal8Bit(argv[2]));
        return s.finish();
    }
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

    for (const QString &name : closeButtons) {
        pause();
        s.click(main, name);
    }
    s.shot(main, QStringLiteral("main-closed"));
    s.click(main, QStringLiteral("K3B"));
    s.shot(main, QStringLiteral("main-measure-k3"));
    pause();
    s.click(main, QStringLiteral("sbros"));
    pause();
    s.shot(main, QStringLiteral("main-measure-reset"));
    // The marker a fault point shows while the pointer rests on its button:
    // one on each line and the one on the feeder.
    for (const char *point : {"K2", "K5", "K7"})
        shotHover(main, QStringLiteral("%1B").arg(QLatin1String(point)),
                  QStringLiteral("main-hover-%1").arg(QLatin1String(point).toString().toLower()));

    s.trigger(main, QStringLiteral("Настройка"));
    QWidget *settings = s.window(QStringLiteral("FormNastr"));
    s.shot(settings, QStringLiteral("settings-empty"));
    s.shotModal([&] { s.click(settings, QStringLiteral("SpeedButton1")); }, QStringLiteral("error-settings"));
    s.type(settings, QStringLiteral("Israb1"), QStringLiteral("1"));
    s.type(settings, QStringLiteral("Israb2"), QStringLiteral("1,5"));
    s.shot(settings, QStringLiteral("settings-filled"));
    s.click(settings, QStringLiteral("SpeedButton1"));
    s.shot(main, QStringLiteral("main-configured"));

    pause();
    s.click(main, QStringLiteral("RBZ"));
    s.shot(main, QStringLiteral("main-protection"));
    for (const QString &name : closeButtons) {
        pause();
        s.click(main, name);
    }
    // The relay timers run only when events are handled, so this is the moment
    // of the fault with the protection still timing.
    pause();
    s.click(main, QStringLiteral("RadioButton2"));
    s.click(main, QStringLiteral("K1B"));
    s.shot(main, QStringLiteral("main-protection-k1"));
    timers.advance(5000);
    QApplication::processEvents();
    s.shot(main, QStringLiteral("main-protection-k1-tripped"));

    // The journal after the cascade: its events and the readings taken in
    // measurement mode.
    s.trigger(main, QStringLiteral("Журнал"));
    QWidget *journal = s.window(QStringLiteral("journalWindow"));
    QApplication::processEvents();
    s.shotTabs(journal, QStringLiteral("journalTabs"), QStringLiteral("journal"));
    if (journal)
        journal->close();

    s.trigger(main, QStringLiteral("О программе"));
    s.shot(s.window(QStringLiteral("frmAbout")), QStringLiteral("about"));
    s.trigger(main, QStringLiteral("Вариант"));
    s.shot(variant, QStringLiteral("variant-again"));
    variant->close();

    // The check of the settings 1 and 1,5 kA over every fault point.
    s.trigger(main, QStringLiteral("Проверка защиты"));
    QWidget *check = s.window(QStringLiteral("FormCheck"));
    s.shotTabs(check, QStringLiteral("checkTabs"), QStringLiteral("check"));

    return s.finish();
}
