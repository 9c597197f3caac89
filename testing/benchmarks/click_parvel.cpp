// The differential trainer's part of click_bench.

#include "clickdrivers.h"
#include "clickmeter.h"

#include "appsetup.h"
#include "numericedit.h"
#include "tform1.h"
#include "tformnastr.h"
#include "tformvar.h"
#include "tformzadan.h"
#include "trainerwindows.h"
#include "virtualclock.h"

#include "kit/testkit.h"

#include <QCoreApplication>

#include <cstdio>

namespace clickbench {

namespace {

// The one place that names the trainer's classes: its six windows on a
// virtual clock, variant 0 accepted and both sets set (1 and 1,5 kA).
struct Trainer
{
    kit::testing::RecordingDesktop desktop; // opens nothing
    kit::VirtualClock clock;
    parvel::TrainerWindows windows{desktop, clock};
    parvel::TForm1 *window = windows.mainWindow.get();
    QWidget *main = window;

    Trainer()
    {
        windows.showMainWindow();
        settle();
        window->menuRabotaZadan->trigger();
        click(windows.assignment->SpeedButton1);
        window->ToolButton5->trigger();
        click(windows.variant->variantButtons[0]);
        click(windows.variant->SpeedButton2);
        window->ToolButton6->trigger();
        windows.settings->Israb1->setText(QStringLiteral("1"));
        windows.settings->Israb2->setText(QStringLiteral("1,5"));
        click(windows.settings->SpeedButton1);
        settle();
    }
};

} // namespace

bool measureDifferential(int rounds)
{
    common::setupApplication(*qApp, QStringLiteral("Поперечная дифференциальная защита"));
    Trainer t;
    Meter meter;
    const QStringList closeButtons{"Q1v", "Qv2", "Qv3", "Qv4", "Qv5"};
    const QStringList openButtons{"Q1o", "Q2o", "Qo3", "Q4o", "Qo5"};
    const auto press = [&](const QString &name) { click(control(t.main, name)); };
    const auto pressMeasured = [&](const QString &kind, const QString &name) {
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
            const int breaker = (k - 1) % 5;
            pressMeasured(QStringLiteral("breaker \"О\""), openButtons[breaker]);
            pressMeasured(QStringLiteral("breaker \"В\""), closeButtons[breaker]);
            pressMeasured(QStringLiteral("reset \"Сброс\""), QStringLiteral("sbros"));
        }
        pressMeasured(QStringLiteral("mode: protection"), QStringLiteral("RBZ"));
        for (const QString &name : closeButtons)
            pressMeasured(QStringLiteral("breaker \"В\""), name);
        press(round % 2 ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"));
        pressMeasured(QStringLiteral("fault K"), QStringLiteral("K%1B").arg(round % 2 ? 1 : 4));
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
