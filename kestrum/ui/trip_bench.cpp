// How late the relays trip in the real window, against their set delays.
// Not a test: it prints figures. Run it with QT_QPA_PLATFORM=offscreen or in
// an X session; the optional argument is the number of rounds (default 3).
//
// Each round applies a fault at K1 ... K8 in protection mode with the
// settings of the worked example and waits until no relay is timing any
// more; every trip's lateness is the time from the instant its timer was
// due (its start plus its interval) to the moment its trip is handled.

#include "appsetup.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "dialogs.h"
#include "widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace kestrum;

namespace {

struct Sample {
    int relay;
    double lateMs;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void arm(TrainerWindows &w)
{
    w.assignment()->understoodClicked();
    w.variant()->variantClicked(0);
    w.variant()->acceptClicked();
    const QStringList times{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};
    for (int n = 1; n <= 8; ++n) {
        w.settings()->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,1"));
        w.settings()->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(times[n - 1]);
    }
    for (int n : {2, 3, 4, 5})
        w.settings()->findChild<QCheckBox *>(QStringLiteral("VkKW%1").arg(n))->setChecked(true);
    w.settings()->acceptClicked();
    w.mainWindow->protectionModeClicked();
}

bool anyTiming(const MainWindow &form)
{
    return form.trainer().timers().runningCount() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::vector<Sample> samples;
    SystemDesktop desktop;
    kit::QtTimerDriver timers;
    TrainerWindows windows(desktop, &timers);
    Trainer &trainer = windows.mainWindow->trainer();
    // While an expiry is handled, the relay timers' now() is the instant it
    // was due.
    trainer.timers().setExpiryHandler([&](int relay) {
        samples.push_back({relay, timers.preciseNow() - static_cast<double>(trainer.timers().now())});
        trainer.timerExpired(relay);
    });
    windows.mainWindow->show();
    arm(windows);

    QElapsedTimer wall;
    wall.start();
    for (int round = 0; round < rounds; ++round) {
        for (int point = 1; point <= 8; ++point) {
            windows.mainWindow->faultClicked(point);
            while (anyTiming(*windows.mainWindow))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            windows.mainWindow->resetClicked();
        }
    }

    std::map<int, std::vector<double>> byRelay;
    std::vector<double> all;
    for (const Sample &s : samples) {
        byRelay[s.relay].push_back(s.lateMs);
        all.push_back(s.lateMs);
    }
    std::printf("Relay trip lateness in the window (%d rounds of K1..K8, %.1f s)\n", rounds, wall.elapsed() / 1000.0);
    std::printf("%-7s %6s %12s %12s\n", "relay", "trips", "median, ms", "worst, ms");
    for (const auto &[relay, late] : byRelay)
        std::printf("%-7d %6zu %12.3f %12.3f\n", relay, late.size(), median(late),
                    *std::max_element(late.begin(), late.end()));
    if (all.empty()) {
        std::printf("no trips measured\n");
        return 1;
    }
    std::printf("%-7s %6zu %12.3f %12.3f   (target: median < 2 ms, worst < 10 ms)\n", "all", all.size(), median(all),
                *std::max_element(all.begin(), all.end()));
    return 0;
}
