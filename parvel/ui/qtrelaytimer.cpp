#include "qtrelaytimer.h"

namespace parvel {

QtRelayTimer::QtRelayTimer(std::function<void()> onExpiry)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(false);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                     [handler = std::move(onExpiry)] { handler(); });
}

void QtRelayTimer::setInterval(int milliseconds)
{
    // The new interval is applied at the next start: passing it to a running
    // QTimer would restart the measurement.
    m_interval = milliseconds;
}

void QtRelayTimer::start()
{
    if (m_timer.isActive())
        return;
    m_timer.setInterval(m_interval);
    m_timer.start();
}

void QtRelayTimer::stop()
{
    m_timer.stop();
}

bool QtRelayTimer::isActive() const
{
    return m_timer.isActive();
}

std::unique_ptr<RelayTimer> QtTimerFactory::createTimer(std::function<void()> onExpiry)
{
    return std::make_unique<QtRelayTimer>(std::move(onExpiry));
}

} // namespace parvel
