/*
 * Checks the virtual clock's rules: starting a running timer changes nothing, timers repeat until
 * stopped, ties go by start order, and handlers may start or stop timers within one advance().
 * Each test makes timers from a clock, moves it by hand and compares what the handlers recorded,
 * so no real time passes.
 */
#include "virtualclock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parvel {
namespace {

TEST(VirtualClock, StartingARunningTimerDoesNotRestartIt)
{
    VirtualClock clock;
    int fired = 0;
    auto timer = clock.createTimer([&] { ++fired; });
    timer->setInterval(600);
    timer->start();
    clock.advance(400);
    // start() returns early on a running timer, so the expiry stays at 600; a restart at 400 would
    // move it to 1000.
    timer->start();
    timer->setInterval(600);
    clock.advance(200);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.now(), 600);
}

TEST(VirtualClock, PeriodicUntilTheHandlerStopsIt)
{
    VirtualClock clock;
    std::vector<std::int64_t> at;
    std::unique_ptr<RelayTimer> timer;
    timer = clock.createTimer([&] {
        // The next expiry is scheduled before the handler runs, so without the stop this 1000 ms
        // step would record ten times.
        at.push_back(clock.now());
        if (at.size() == 3)
            timer->stop();
    });
    timer->setInterval(100);
    timer->start();
    clock.advance(1000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_FALSE(timer->isActive());
}

TEST(VirtualClock, ExpiriesFireInTimeOrderThenStartOrder)
{
    VirtualClock clock;
    std::string order;
    std::vector<std::unique_ptr<RelayTimer>> timers;
    for (char name : std::string("abc")) {
        timers.push_back(clock.createTimer([&order, name, &timers, index = timers.size()] {
            order += name;
            timers[index]->stop();
        }));
    }
    timers[0]->setInterval(600);
    timers[1]->setInterval(300);
    timers[2]->setInterval(600);
    timers[2]->start(); // due at 600, started before "a"
    timers[0]->start();
    timers[1]->start();
    clock.advance(599);
    EXPECT_EQ(order, "b");
    clock.advance(1);
    EXPECT_EQ(order, "bca");
    EXPECT_EQ(clock.activeCount(), 0);
}

TEST(VirtualClock, HandlerMayStartAnotherTimerWithinTheSameStep)
{
    VirtualClock clock;
    std::vector<std::int64_t> second;
    auto later = clock.createTimer([&] { second.push_back(clock.now()); });
    later->setInterval(600);
    std::unique_ptr<RelayTimer> first;
    first = clock.createTimer([&] {
        // The clock stands at 600 here, so the second timer is due at 1200, still inside the step.
        first->stop();
        later->start();
    });
    first->setInterval(600);
    first->start();
    clock.advance(1200);
    EXPECT_EQ(second, (std::vector<std::int64_t>{1200}));
}

} // namespace
} // namespace parvel
