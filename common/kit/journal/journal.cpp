#include "journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace kit::journal {

namespace {

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::int64_t systemWallClock()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string timeOfDay(std::int64_t wallMs)
{
    std::int64_t seconds = wallMs / 1000;
    int millis = static_cast<int>(wallMs % 1000);
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d,%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, millis);
    return buffer;
}

// --- events ---------------------------------------------------------------

EventLog::EventLog(Clock modelClock, Clock wallClock)
    : modelClock_(std::move(modelClock)), wallClock_(std::move(wallClock))
{
}

void EventLog::record(Event event)
{
    const std::int64_t now = depth_ > 0 ? operationTime_ : modelNow();
    // What happens at the instant a fault is cleared still belongs to it:
    // the relays it leaves, and other trips due at that very moment.
    if (faultEndsAt_ && now > *faultEndsAt_) {
        faultStart_.reset();
        faultEndsAt_.reset();
    }
    if (event.kind == EventKind::FaultApplied) {
        faultStart_ = now;
        faultEndsAt_.reset();
    }
    event.sinceFaultMs = faultStart_ ? std::optional(now - *faultStart_) : std::nullopt;
    event.wallMs = wallClock_ ? wallClock_() : 0;
    if (event.kind == EventKind::FaultCleared && faultStart_)
        faultEndsAt_ = now;
    events_.push_back(std::move(event));
    notifyAppended(events_.size() - 1, 1);
}

void EventLog::clear()
{
    notifyAboutToClear();
    events_.clear();
    notifyCleared();
}

EventLog::Operation::Operation(EventLog &log) : log_(log)
{
    if (log_.depth_++ == 0)
        log_.operationTime_ = log_.modelNow();
}

EventLog::Operation::~Operation() { --log_.depth_; }

std::string EventLog::header(int column) const
{
    switch (column) {
    case SinceFault:
        return "Время, мс";
    case TimeOfDay:
        return "Время суток";
    case Object:
        return "Объект";
    case Text:
        return "Событие";
    default:
        return {};
    }
}

std::string EventLog::cell(std::size_t row, int column) const
{
    const Event &e = events_[row];
    switch (column) {
    case SinceFault:
        return e.sinceFaultMs ? std::to_string(*e.sinceFaultMs) : std::string();
    case TimeOfDay:
        return timeOfDay(e.wallMs);
    case Object:
        return objectName(e.object);
    case Text:
        return describe(e);
    default:
        return {};
    }
}

// --- measurements ---------------------------------------------------------

MeasurementLog::MeasurementLog(std::vector<std::string> ammeterNames, int breakerCount,
                               Clock wallClock)
    : names_(std::move(ammeterNames)), breakerCount_(breakerCount), wallClock_(std::move(wallClock))
{
}

bool MeasurementLog::offer(Reading reading)
{
    for (std::string &value : reading.values)
        value = trimmed(value);
    if (!readings_.empty() && readings_.back().sameAs(reading))
        return false;
    reading.wallMs = wallClock_ ? wallClock_() : 0;
    readings_.push_back(std::move(reading));
    notifyAppended(readings_.size() - 1, 1);
    return true;
}

void MeasurementLog::erase(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [this](std::size_t row) { return row >= readings_.size(); });
    // From the end, one contiguous run at a time, so each notice names rows
    // that are still where the listener has them.
    while (!rows.empty()) {
        std::size_t first = rows.back();
        std::size_t count = 1;
        rows.pop_back();
        while (!rows.empty() && rows.back() + 1 == first) {
            first = rows.back();
            ++count;
            rows.pop_back();
        }
        notifyAboutToRemove(first, count);
        const auto begin = readings_.begin() + static_cast<std::ptrdiff_t>(first);
        readings_.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
        notifyRemoved();
    }
}

void MeasurementLog::clear()
{
    notifyAboutToClear();
    readings_.clear();
    notifyCleared();
}

int MeasurementLog::columnCount() const { return valueCount() + 4; }

std::string MeasurementLog::header(int column) const
{
    if (column == 0)
        return "Точка КЗ";
    if (column <= valueCount())
        return names_[static_cast<std::size_t>(column - 1)];
    switch (column - valueCount()) {
    case 1:
        return "Вид КЗ";
    case 2:
        return "Включены";
    case 3:
        return "Время суток";
    default:
        return {};
    }
}

std::string MeasurementLog::closedText(const std::vector<int> &closed) const
{
    if (closed.empty())
        return "нет";
    if (static_cast<int>(closed.size()) == breakerCount_)
        return "все";
    std::string text;
    for (int n : closed) {
        if (!text.empty())
            text += ", ";
        text += objectName(breaker(n));
    }
    return text;
}

std::string MeasurementLog::cell(std::size_t row, int column) const
{
    const Reading &r = readings_[row];
    if (column == 0)
        return r.faultPoint > 0 ? objectName(faultPoint(r.faultPoint)) : "нагрузка";
    if (column <= valueCount()) {
        const auto index = static_cast<std::size_t>(column - 1);
        return index < r.values.size() ? r.values[index] : std::string();
    }
    switch (column - valueCount()) {
    case 1:
        if (r.faultPoint == 0)
            return {};
        return r.kind == FaultKind::TwoPhase ? "двухфазное" : "трёхфазное";
    case 2:
        return closedText(r.closedBreakers);
    case 3:
        return timeOfDay(r.wallMs);
    default:
        return {};
    }
}

bool MeasurementLog::numericColumn(int column) const
{
    return column >= 1 && column <= valueCount();
}

} // namespace kit::journal
