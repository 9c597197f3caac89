#include "parallelline.h"

namespace parvel {

struct ParallelLine::Impl {};

ParallelLine::ParallelLine(const ProtectionSettings &settings, TimerFactory &timers) : settings_(settings)
{
    for (int t = 1; t <= kTripTimers; ++t) {
        timers_[t] = timers.createTimer([this, t] { timerExpired(t); });
        timers_[t]->setInterval(kTripIntervalMs);
    }
}
ParallelLine::~ParallelLine() = default;
void ParallelLine::setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }
void ParallelLine::closeButtonClicked(int) {}
void ParallelLine::openButtonClicked(int) {}
void ParallelLine::faultButtonClicked(int) {}
void ParallelLine::setFaultKind(ShortCircuit) {}
void ParallelLine::hoverFault(int) {}
void ParallelLine::selectMeasurement() {}
void ParallelLine::selectProtection() {}
void ParallelLine::resetClicked() {}
void ParallelLine::settingsAccepted() {}
void ParallelLine::setVariantValue(VariantField, double) {}
void ParallelLine::showBreakersOpen() {}
void ParallelLine::acceptVariant(const NetworkData &) {}
void ParallelLine::timerExpired(int) {}
bool ParallelLine::timerActive(int) const { return false; }
void ParallelLine::closeBreaker(int) {}
void ParallelLine::openBreaker(int) {}
void ParallelLine::applyFault(int) {}
void ParallelLine::arm() {}

} // namespace parvel
