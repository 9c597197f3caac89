// How late the relays trip in the real window, against their set delays.
// Not a test: it prints figures. Run it with QT_QPA_PLATFORM=offscreen or in
// an X session; the optional argument is the number of rounds (default 3).
//
// Each round applies a fault at K1 ... K8 in protection mode with the
// settings of the worked example and waits until no relay is timing any
// more; every trip's lateness is the time from the relay's start to its
// trip minus its timer interval.

#include "appsetup.h"
#include "kestrumwindows.h"
#include "qtrelaytimer.h"
#include "tformnastrrz.h"
#include "tformvar.h"
#include "dialogs.h"
#include "widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace kestrum;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    int relay;
    double lateMs;
};

// A relay timer on Qt's precise timer that notes when it starts and when it
// runs out.
class MeasuredTimer : public RelayTimer
{
public:
    MeasuredTimer(int relay, std::vector<Sample> &samples)
        : m_inner(QStringLiteral("Timer%1").arg(relay))
        , m_relay(relay)
        , m_samples(samples)
    {
        m_inner.setOnExpired([this] {
            const auto now = Clock::now();
            const double elapsed = std::chrono::duration<double, std::milli>(now - m_started).count();
            m_samples.push_back({m_relay, elapsed - m_inner.interval()});
            m_started = now;
            expired();
        });
    }

    void start() override
    {
        if (!m_inner.isRunning())
            m_started = Clock::now();
        m_inner.start();
    }
    void stop() override { m_inner.stop(); }
    void setInterval(int ms) override
    {
        if (ms != m_inner.interval() && m_inner.isRunning())
            m_started = Clock::now();
        m_inner.setInterval(ms);
    }
    int interval() const override { return m_inner.interval(); }
    bool isRunning() const override { return m_inner.isRunning(); }

private:
    QtRelayTimer m_inner;
    int m_relay;
    std::vector<Sample> &m_samples;
    Clock::time_point m_started;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void arm(KestrumWindows &w)
{
    w.zadan->SpeedButton1Click();
    w.var->VarClick(0);
    w.var->SpeedButton1Click();
    const QStringList times{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};
    for (int n = 1; n <= 8; ++n) {
        w.nastr->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,1"));
        w.nastr->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(times[n - 1]);
    }
    for (int n : {2, 3, 4, 5})
        w.nastr->findChild<QCheckBox *>(QStringLiteral("VkKW%1").arg(n))->setChecked(true);
    w.nastr->SpeedButton1Click();
    w.form1->BtnRZClick();
}

bool anyTiming(const TForm1 &form)
{
    for (int n = 1; n <= 8; ++n) {
        if (form.relayTimer(n).isRunning())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::vector<Sample> samples;
    SystemDesktop desktop;
    KestrumWindows windows(desktop, [&samples](int relay) { return std::make_unique<MeasuredTimer>(relay, samples); });
    windows.form1->show();
    arm(windows);

    QElapsedTimer wall;
    wall.start();
    for (int round = 0; round < rounds; ++round) {
        for (int point = 1; point <= 8; ++point) {
            windows.form1->kClick(point);
            while (anyTiming(*windows.form1))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            windows.form1->SbrosClick();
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
