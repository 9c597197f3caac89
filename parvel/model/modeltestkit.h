#pragma once

// Shared set-up for the model's tests: variant 0 (the worked example), settings
// as the dialog would hold them, and a virtual clock for the trip timers.

#include "trainer.h"
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace parvel::testkit {

using Texts = std::array<std::string, kDisplayCount>;

struct FakeSettings : ProtectionSettings {
    bool set1 = true;
    bool set2 = true;
    double pickup1 = 1.0;
    double pickup2 = 1.5;
    bool set1Enabled() const override { return set1; }
    bool set2Enabled() const override { return set2; }
    double storedPickup1() const override { return pickup1; }
    double storedPickup2() const override { return pickup2; }
};

inline const NetworkData kVariant0{110, 2.2, 55, 0.087};

// The load of variant 0 over one line once the other is out of service.
inline const Texts kLine1Load{"0,087", "0,087", " 0,087", "0", " 0,087", "0"};
inline const Texts kLine2Load{"0,087", "0,087", "0", " 0,087", "0", " 0,087"};

class ModelTest : public ::testing::Test {
protected:
    kit::VirtualClock clock;
    FakeSettings settings;
    Trainer model{settings};

    ModelTest() { model.timers().attach(clock); }

    const ParallelLineState &st() const { return model.state(); }

    void acceptVariant(const NetworkData &data = kVariant0) { model.acceptVariant(data); }

    // One character per breaker Q1 … Q5, applied in that order after the
    // variant has opened them all:
    //   '1' "В" clicked (On, closed)      'n' "В" clicked twice (None, closed)
    //   '0' left as the variant set it (Off, open)
    //   'z' "О" clicked again (None, open)
    void setSwitches(std::string_view pattern)
    {
        for (int n = 1; n <= kBreakerCount; ++n) {
            switch (pattern[n - 1]) {
            case '1': model.closeBreaker(n); break;
            case 'n':
                model.closeBreaker(n);
                model.closeBreaker(n);
                break;
            case 'z': model.openBreaker(n); break;
            default: break;
            }
        }
    }

    void closeAll() { setSwitches("11111"); }

    // Settings accepted, then "Защита" selected.
    void arm(bool set1 = true, bool set2 = true, double pickup1 = 1.0, double pickup2 = 1.5)
    {
        settings.set1 = set1;
        settings.set2 = set2;
        settings.pickup1 = pickup1;
        settings.pickup2 = pickup2;
        model.settingsAccepted();
        model.settingsStored();
        model.enterProtectionMode();
    }

    const Texts &displays() const { return st().displays; }
    std::string text(Display d) const { return st().text(d); }
};

} // namespace parvel::testkit
