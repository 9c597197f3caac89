// How long the differential check takes: every fault point and kind and the
// zone of cascade action. Prints figures; the aim is well under 20 ms per check.

#include "check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
struct Settings : parvel::ProtectionSettings {
    bool set1Enabled() const override { return true; }
    bool set2Enabled() const override { return true; }
    double storedPickup1() const override { return 1.0; }
    double storedPickup2() const override { return 1.5; }
};
} // namespace

int main()
{
    Settings settings;
    parvel::Trainer model(settings);
    model.acceptVariant({110, 2.2, 55, 0.087});
    const parvel::check::Sets sets{true, true, 1.0, 1.5};

    constexpr int kRuns = 200;
    std::vector<double> ms;
    std::size_t cases = 0;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const parvel::check::Result r = parvel::check::run(model, sets);
        const auto end = std::chrono::steady_clock::now();
        cases = r.cases.size();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms)
        sum += m;
    std::printf("differential check: %zu cases, %d runs: median %.3f ms, mean %.3f ms, max %.3f ms (target < 20 ms)\n",
                cases, kRuns, ms[ms.size() / 2], sum / kRuns, ms.back());
    return 0;
}
