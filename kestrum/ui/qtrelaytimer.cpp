#include "qtrelaytimer.h"

namespace kestrum {

QtRelayTimer::QtRelayTimer(const QString &objectName, QObject *parent)
    : QObject(parent)
{
    setObjectName(objectName);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(false);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { expired(); });
}

void QtRelayTimer::start()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void QtRelayTimer::stop()
{
    m_timer.stop();
}

void QtRelayTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_timer.interval())
        return;
    // QTimer restarts a running timer with the new interval, which is what
    // a changed interval means here too.
    m_timer.setInterval(milliseconds);
}

} // namespace kestrum
