// The differential trainer's part of click_bench.

#include "clickdrivers.h"
#include "clickmeter.h"

#include "aboutdialog.h"
#include "appsetup.h"
#include "assignmentdialog.h"
#include "inputerrordialog.h"
#include "mainwindow.h"
#include "protectionsettingspanel.h"
#include "trainerwindows.h"
#include "variantdialog.h"
#include "virtualclock.h"

#include "kit/testkit.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <cstdio>

namespace clickbench {

namespace {

// The one place that names the trainer's classes: its six windows on a
// virtual clock, variant 0 accepted and both sets set (1 and 1,5 kA), all
// through the commands and controls a student uses.
struct Trainer {
    // The windows take the desktop and the clock by reference, so both are declared first: members
    // are built in this order and destroyed in reverse.
    kit::testing::RecordingDesktop desktop; // opens nothing
    kit::VirtualClock clock;
    parvel::TrainerWindows windows{desktop, clock};
    // These pointers are read out of the windows member, so they must stay below it.
    QWidget *main = windows.mainWindow.get();
    QWidget *assignment = windows.assignment();
    QWidget *variant = windows.variant();
    QWidget *settings = windows.settings();

    Trainer()
    {
        windows.showMainWindow();
        settle();
        trigger(main, QStringLiteral("Задание"));
        // The name SpeedButton1 occurs in three windows; each lookup searches only the window
        // given, so the same name finds a different button each time.
        click(control(assignment, QStringLiteral("SpeedButton1")));
        trigger(main, QStringLiteral("Вариант"));
        click(control(variant, QStringLiteral("SpeedButton1"))); // variant 0
        click(control(variant, QStringLiteral("SpeedButton2")));
        trigger(main, QStringLiteral("Настройка"));
        control<QLineEdit>(settings, QStringLiteral("Israb1"))->setText(QStringLiteral("1"));
        control<QLineEdit>(settings, QStringLiteral("Israb2"))->setText(QStringLiteral("1,5"));
        click(control(settings, QStringLiteral("SpeedButton1")));
        // No Meter exists yet, so this settle makes its four fixed passes instead of counting
        // events.
        settle();
    }
};

} // namespace

bool measureDifferential(int rounds)
{
    common::setupApplication(*qApp, QStringLiteral("Поперечная дифференциальная защита"));
    // Built before the meter, so the setup clicks are not counted, and destroyed after it, so the
    // event filter is gone before the windows are.
    Trainer t;
    Meter meter;
    // The two lists run in parallel: the same index must name the same breaker in both, as the
    // fault loop below relies on it. The spelling of the names is irregular, so they cannot be
    // built from a number.
    const QStringList closeButtons{"Q1v", "Qv2", "Qv3", "Qv4", "Qv5"};
    const QStringList openButtons{"Q1o", "Q2o", "Qo3", "Q4o", "Qo5"};
    const auto press = [&](const QString &name) { click(control(t.main, name)); };
    const auto pressMeasured = [&](const QString &kind, const QString &name) {
        // Looked up before the measurement starts, so the search is not part of the time.
        QWidget *button = control(t.main, name);
        meter.measure(kind, [button] { click(button); });
    };

    int trips = 0;
    for (int round = 0; round < rounds; ++round) {
        pressMeasured(QStringLiteral("mode: measurement"), QStringLiteral("RBIz"));
        for (const QString &name : closeButtons)
            pressMeasured(QStringLiteral("breaker \"В\""), name);
        // A fault holds the fault panel until "Сброс".
        for (int k = 1; k <= 7; ++k) {
            pressMeasured(QStringLiteral("fault K"), QStringLiteral("K%1B").arg(k));
            // Seven faults share five breakers: k = 5 gives index 4, k = 6 starts again at 0 and k
            // = 7 gives 1.
            const int breaker = (k - 1) % 5;
            pressMeasured(QStringLiteral("breaker \"О\""), openButtons[breaker]);
            pressMeasured(QStringLiteral("breaker \"В\""), closeButtons[breaker]);
            pressMeasured(QStringLiteral("reset \"Сброс\""), QStringLiteral("sbros"));
        }
        pressMeasured(QStringLiteral("mode: protection"), QStringLiteral("RBZ"));
        for (const QString &name : closeButtons)
            pressMeasured(QStringLiteral("breaker \"В\""), name);
        // Not measured: its repaint is finished by the settle that opens the next measurement.
        // Even rounds pair RadioButton2 with K4B, odd rounds RadioButton1 with K1B.
        press(round % 2 ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"));
        pressMeasured(QStringLiteral("fault K"), QStringLiteral("K%1B").arg(round % 2 ? 1 : 4));
        // The clock moves only here, by the distance to the next expiry: due at 1500 with the
        // clock at 500 advances it by 1000. The loop ends when nothing is due any more.
        while (const auto due = t.clock.nextDue()) {
            meter.measure(QStringLiteral("trip (relay expiry)"), [&] { t.clock.advance(*due - t.clock.now()); });
            ++trips;
        }
        pressMeasured(QStringLiteral("reset \"Сброс\""), QStringLiteral("sbros"));
    }
    meter.print(QStringLiteral("Parvel (differential), %1 rounds, %2 trips").arg(rounds).arg(trips));
    if (trips == 0)
        std::fprintf(stderr, "Parvel: no relay tripped\n");
    return meter.everyEventPainted() && trips > 0;
}

} // namespace clickbench
