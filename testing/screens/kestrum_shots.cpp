// The directional trainer's windows: the main window from start to a fault
// in protection mode, every dialog, the journal after the cascade and the
// selectivity check of the settings.

#include "shooter.h"

#include "appsetup.h"
#include "trainerwindows.h"
#include "virtualclock.h"

#include <QApplication>
#include <QTest>

#include <cstdint>
#include <utility>
#include <cstdlib>
#include <ctime>

int main(int argc, char *argv[])
{
    // The journal shows times of day; with a fixed zone and a wall clock that
    // runs with the relay timers' virtual clock they are the same on every run.
    qputenv("TZ", "UTC");
    tzset();
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));
    screens::Shooter s(argc, argv);

    // The lines that name the program's classes.
    kit::VirtualClock timers;
    kestrum::SystemDesktop desktop;
    kestrum::TrainerWindows windows(desktop, &timers);
    constexpr std::int64_t tenOClock = 1'797'328'800'000; // 15.12.2026 10:00:00 UTC
    auto &journal = windows.mainWindow->trainer().journal();
    journal.setWallClock([&timers] { return tenOClock + timers.now(); });

    QWidget *main = s.window(QStringLiteral("TForm1"));

    // A non-modal window opened from the main window's menu, each of its tabs
    // saved, and closed again.
    const auto shotWindowTabs = [&](const QString &item, const QString &window, const QString &tabsName,
                                    const QString &file) {
        s.trigger(main, item);
        QWidget *opened = s.window(window);
        QApplication::processEvents();
        s.shotTabs(opened, tabsName, file);
        if (opened)
            opened->close();
    };

    // The student's pause between steps, so that the journal's times of day
    // move on and no step falls on the instant a fault was cleared.
    const auto pause = [&timers] { timers.advance(1000); };

    // The worked example's settings typed into the panel.
    const auto fillSettings = [&](QWidget *settings) {
        const QStringList times{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};
        for (int n = 1; n <= 8; ++n) {
            s.type(settings, QStringLiteral("IRZ%1").arg(n), QStringLiteral("0,1"));
            s.type(settings, QStringLiteral("TRZ%1").arg(n), times[n - 1]);
        }
        for (int n : {2, 3, 4, 5})
            s.check(settings, QStringLiteral("VkKW%1").arg(n), true);
        s.check(settings, QStringLiteral("VkRZ8"), false);
    };

    // Run again by shoot.sh on a screen of a student's size (argv[2], as
    // "1024x768"): the trainer as it starts, with its journal and then its
    // check opened beside it by the program's own placement.
    if (argc > 2) {
        windows.showMainWindow();
        s.trigger(main, QStringLiteral("MenuWorkZadan"));
        s.click(s.window(QStringLiteral("TFormZadan")), QStringLiteral("SpeedButton1"));
        s.shotModal([&] { s.trigger(main, QStringLiteral("MenuWorkVar")); }, {}, {}, [&](QWidget *dialog) {
            s.click(dialog, QStringLiteral("Var0"));
            s.click(dialog, QStringLiteral("SpeedButton1")); });
        for (int n = 1; n <= 8; ++n) {
            pause();
            s.click(main, QStringLiteral("Q%1v").arg(n));
        }
        s.trigger(main, QStringLiteral("MenuWorkNastr"));
        QWidget *settings = s.window(QStringLiteral("TFormNastrRZ"));
        fillSettings(settings);
        pause();
        s.click(settings, QStringLiteral("SpeedButton1"));
        pause();
        s.click(main, QStringLiteral("k5"));
        s.trigger(main, QStringLiteral("MenuWorkJournal"));
        s.trigger(main, QStringLiteral("MenuWorkCheck"));
        s.shotScreen({main, s.window(QStringLiteral("journalWindow")), s.window(QStringLiteral("FormCheck"))},
                     QStringLiteral("beside-") + QString::fromLocal8Bit(argv[2]));
        return s.finish();
    }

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

    for (int n = 1; n <= 8; ++n) {
        pause();
        s.click(main, QStringLiteral("Q%1v").arg(n));
    }
    s.shot(main, QStringLiteral("main-closed"));
    pause();
    s.click(main, QStringLiteral("k2"));
    s.shot(main, QStringLiteral("main-measure-k2"));
    pause();
    s.click(main, QStringLiteral("Q1o"));
    s.shot(main, QStringLiteral("main-measure-k2-q1-open"));
    // With Q2 open too the fault is fed no more and clears.
    pause();
    s.click(main, QStringLiteral("Q2o"));
    s.shot(main, QStringLiteral("main-measure-cleared"));
    pause();
    s.click(main, QStringLiteral("Q1v"));
    s.click(main, QStringLiteral("Q2v"));

    s.trigger(main, QStringLiteral("MenuWorkNastr"));
    QWidget *settings = s.window(QStringLiteral("TFormNastrRZ"));
    s.shot(settings, QStringLiteral("settings-empty"));
    s.shotModal([&] { s.click(settings, QStringLiteral("SpeedButton1")); }, QStringLiteral("error-settings"));
    fillSettings(settings);
    s.shot(settings, QStringLiteral("settings-filled"));
    pause();
    s.click(settings, QStringLiteral("SpeedButton1"));
    s.shot(main, QStringLiteral("main-configured"));

    pause();
    s.click(main, QStringLiteral("BtnRZ"));
    s.shot(main, QStringLiteral("main-protection"));
    // The relay timers run only on the virtual clock, so this is the moment
    // of the fault with every picked-up relay still timing.
    pause();
    s.click(main, QStringLiteral("RB2"));
    s.click(main, QStringLiteral("k1"));
    s.shot(main, QStringLiteral("main-protection-k1"));
    timers.advance(5000);
    QApplication::processEvents();
    s.shot(main, QStringLiteral("main-protection-k1-tripped"));
    pause();
    s.click(main, QStringLiteral("Sbros"));
    s.shot(main, QStringLiteral("main-protection-reset"));

    // The journal after the cascade: its events and the readings taken in
    // measurement mode.
    shotWindowTabs(QStringLiteral("MenuWorkJournal"), QStringLiteral("journalWindow"), QStringLiteral("journalTabs"),
                   QStringLiteral("journal"));

    // The check of the worked example's settings over every fault.
    shotWindowTabs(QStringLiteral("MenuWorkCheck"), QStringLiteral("FormCheck"), QStringLiteral("checkTabs"),
                   QStringLiteral("check"));

    s.trigger(main, QStringLiteral("MenuHelpAbout"));
    QWidget *about = s.window(QStringLiteral("TFormAbout"));
    s.shot(about, QStringLiteral("about"));
    // Closed as the student does, so that no other window is still asking to
    // be activated when the variant dialog opens.
    s.click(about, QStringLiteral("SpeedButton1"));
    // Opened again the way the student does: the fields stay read-only. The
    // picture waits for the keyboard to settle in the dialog's first field:
    // the selection there is drawn in the active or the inactive colour.
    s.shotModal([&] { s.trigger(main, QStringLiteral("MenuWorkVar")); }, QStringLiteral("variant-again"),
                [&](QWidget *dialog) {
                    QWidget *first = s.find(dialog, QStringLiteral("Unom"));
                    if (!QTest::qWaitFor([&] { return first && first->hasFocus() && dialog->isActiveWindow(); }, 5000))
                        s.shot(nullptr, QStringLiteral("variant-again (no steady focus)"));
                    s.waitUntilStill(dialog, 300, 5000);
                });

    // The settings panel's buttons as the pointer passes over them: the
    // captions that light up, and the raised face; between two buttons the
    // pointer crosses the bare background, which puts the captions at rest.
    // Last, because the pointer stays where it was left.
    s.trigger(main, QStringLiteral("MenuWorkNastr"));
    settings = s.window(QStringLiteral("TFormNastrRZ"));
    // Clear of the main window, so that the pointer finds the panel.
    if (settings) {
        const QPoint clear(main->frameGeometry().right() + 100, 0);
        settings->move(clear);
        QApplication::processEvents();
    }
    const auto background = [&] {
        if (settings)
            s.hoverAt(settings, QPoint(settings->width() - 3, settings->height() - 3));
    };
    for (const auto &[button, file] : {std::pair{"SpeedButton1", "settings-hover-configured"},
                                       std::pair{"SpeedButton2", "settings-hover-reset"},
                                       std::pair{"SpeedButton3", "settings-hover-save"}}) {
        s.hover(settings, QString::fromLatin1(button));
        s.shot(settings, QString::fromLatin1(file));
        background();
    }
    s.shot(settings, QStringLiteral("settings-hover-left"));

    return s.finish();
}
