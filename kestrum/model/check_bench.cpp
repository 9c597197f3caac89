// How long the directional check takes: the whole set of cases (every fault
// point and kind in the closed ring and in the ring opened at Q1 and at Q6)
// with the sensitivity and the grading. Prints figures; the aim is well
// under 20 ms per check, so the window can run it at every change.

#include "check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main()
{
    using namespace kestrum;
    Trainer trainer;
    RingState &ring = trainer.state();
    ring.Unom = 10.5;
    ring.Xs = 1.2;
    ring.L1 = 25;
    ring.L2 = 21;
    ring.L3 = 17;
    ring.I1 = 0.04;
    ring.I2 = 0.036;
    OneBased<double, kRelayCount> pickup, delay;
    pickup.fill(0.1);
    const double delays[] = {2.0, 0.5, 1.0, 2.0, 0.5, 2.5, 1.5, 0.5};
    for (int n = 1; n <= kRelayCount; ++n)
        delay[n] = delays[n - 1];
    trainer.applySettings(pickup, delay);
    check::Switches switches;
    for (int n : {2, 3, 4, 5})
        switches.directionalEnabled[n] = true;

    constexpr int kRuns = 200;
    std::vector<double> ms;
    std::size_t cases = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const check::Result r = check::run(trainer, switches);
        const auto end = std::chrono::steady_clock::now();
        cases = r.closedRing.size() + r.openedRing.size();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    std::printf("directional check: %zu cases, %d runs: median %.3f ms, mean %.3f ms, max %.3f ms (target < 20 ms)\n",
                cases, kRuns, ms[ms.size() / 2], sum / kRuns, ms.back());
    return 0;
}
