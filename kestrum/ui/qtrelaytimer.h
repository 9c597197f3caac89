#pragma once

// A relay timer on Qt's precise timer. QTimer restarts on start() while it
// runs and on setInterval() with the same value; the relays must not, so
// this keeps the trainer's semantics on top of it.

#include "relaytimer.h"

#include <QObject>
#include <QTimer>

namespace kestrum {

class QtRelayTimer : public QObject, public RelayTimer
{
    Q_OBJECT
public:
    explicit QtRelayTimer(const QString &objectName, QObject *parent = nullptr);

    void start() override;
    void stop() override;
    void setInterval(int milliseconds) override;
    int interval() const override { return m_timer.interval(); }
    bool isRunning() const override { return m_timer.isActive(); }
    // Milliseconds until the next expiry, -1 when stopped.
    int remainingTime() const { return m_timer.remainingTime(); }
    Qt::TimerType timerType() const { return m_timer.timerType(); }

private:
    QTimer m_timer;
};

} // namespace kestrum
