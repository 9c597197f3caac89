#pragma once

// The trip timers on the real clock: precise toolkit timers wrapped so that
// starting a running timer and setting its own interval again leave it
// running undisturbed (a bare QTimer restarts in both cases).

#include "relaytimer.h"

#include <QObject>
#include <QTimer>

namespace parvel {

class QtRelayTimer : public RelayTimer
{
public:
    explicit QtRelayTimer(std::function<void()> onExpiry);

    void setInterval(int milliseconds) override;
    int interval() const override { return m_interval; }
    void start() override;
    void stop() override;
    bool isActive() const override;

    // Time left until the next expiry, -1 when stopped.
    int remainingMs() const { return m_timer.remainingTime(); }

private:
    QTimer m_timer;
    int m_interval = 0;
};

class QtTimerFactory : public TimerFactory
{
public:
    std::unique_ptr<RelayTimer> createTimer(std::function<void()> onExpiry) override;
};

} // namespace parvel
