#pragma once

// The relay timers as the trainer needs them, behind a small interface: the
// window plugs in Qt's precise timers, the tests a virtual clock
// (virtualclock.h).
//
// Semantics every implementation keeps:
//  - the timer is periodic; the trainer uses it one-shot by stopping it in
//    the expiry handler;
//  - start() on a running timer does not restart it;
//  - stop() on a stopped timer does nothing;
//  - setInterval() with the interval it already has does nothing; a new
//    interval restarts a running timer with it and is kept by a stopped one.

#include <functional>

namespace kestrum {

class RelayTimer {
public:
    virtual ~RelayTimer() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual bool isRunning() const = 0;

    // Called on every expiry while the timer runs.
    void setOnExpired(std::function<void()> handler) { onExpired_ = std::move(handler); }

protected:
    void expired()
    {
        if (onExpired_)
            onExpired_();
    }

private:
    std::function<void()> onExpired_;
};

// A relay's trip delay (ms, a real) as a whole timer interval: rounded to the
// nearest millisecond with ties to the even neighbour, and kept within
// 0 .. INT_MAX (a negative, NaN or huge delay never reaches a timer as
// garbage).
int TimerIntervalMs(double tripDelayMs);

} // namespace kestrum
