// The directional trainer's part of click_bench.

#include "clickdrivers.h"
#include "clickmeter.h"

#include "appsetup.h"
#include "dialogs.h"
#include "documents.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "trainerwindows.h"
#include "virtualclock.h"

#include "kit/testkit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>

#include <cstdio>

namespace clickbench {

namespace {

// The one place that names the trainer's classes: its six windows on a
// virtual clock, variant 0 accepted and the protection set (pickups 0,1 kA,
// the delays of the worked example, "Вкл KW" on relays 2-5).
struct Trainer {
    kit::testing::RecordingDesktop desktop; // opens nothing
    kit::VirtualClock clock;
    kestrum::TrainerWindows windows{desktop, &clock};
    QWidget *main = windows.mainWindow.get();
    QWidget *client = windows.mainWindow->centralWidget();

    Trainer()
    {
        windows.showMainWindow();
        windows.assignment()->understoodClicked();
        windows.variant()->variantClicked(0);
        windows.variant()->acceptClicked();
        const QStringList delays{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};
        kestrum::ProtectionSettingsPanel *settings = windows.settings();
        for (int n = 1; n <= 8; ++n) {
            settings->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,1"));
            settings->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(delays[n - 1]);
        }
        for (int n : {2, 3, 4, 5})
            settings->findChild<QCheckBox *>(QStringLiteral("VkKW%1").arg(n))->setChecked(true);
        settings->acceptClicked();
        settings->hide();
        settle();
    }
};

} // namespace

bool measureDirectional(int rounds)
{
    common::setupApplication(*qApp, QStringLiteral("Максимальная токовая направленная защита"));
    Trainer t;
    Meter meter;
    const auto press = [&](const QString &name) { click(control(t.client, name)); };
    const auto pressMeasured = [&](const QString &kind, const QString &name) {
        QWidget *button = control(t.client, name);
        meter.measure(kind, [button] { click(button); });
    };

    int trips = 0;
    for (int round = 0; round < rounds; ++round) {
        pressMeasured(QStringLiteral("mode: measurement"), QStringLiteral("BtnIzmeren"));
        for (int n = 1; n <= 8; ++n)
            pressMeasured(QStringLiteral("breaker \"В\""), QStringLiteral("Q%1v").arg(n));
        // A fault in measurement mode holds the fault panel until the
        // breakers opened leave it unfed; then the network is closed again.
        for (int k = 1; k <= 8; ++k) {
            pressMeasured(QStringLiteral("fault K"), QStringLiteral("k%1").arg(k));
            for (int n = 1; n <= 8; ++n)
                pressMeasured(QStringLiteral("breaker \"О\""), QStringLiteral("Q%1o").arg(n));
            for (int n = 1; n <= 8; ++n)
                pressMeasured(QStringLiteral("breaker \"В\""), QStringLiteral("Q%1v").arg(n));
        }
        pressMeasured(QStringLiteral("mode: protection"), QStringLiteral("BtnRZ"));
        press(round % 2 ? QStringLiteral("RB3") : QStringLiteral("RB2"));
        pressMeasured(QStringLiteral("fault K"), QStringLiteral("k%1").arg(round % 2 ? 1 : 6));
        // Each expiry is one event: the relay trips its breaker, and the
        // board, lamps and ammeters follow.
        while (const auto due = t.clock.nextDue()) {
            meter.measure(QStringLiteral("trip (relay expiry)"), [&] { t.clock.advance(*due - t.clock.now()); });
            ++trips;
        }
        pressMeasured(QStringLiteral("reset \"СБРОС\""), QStringLiteral("Sbros"));
    }
    meter.print(QStringLiteral("Kestrum (directional), %1 rounds, %2 trips").arg(rounds).arg(trips));
    if (trips == 0)
        std::fprintf(stderr, "Kestrum: no relay tripped\n");
    return meter.everyEventPainted() && trips > 0;
}

} // namespace clickbench
