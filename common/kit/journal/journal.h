#pragma once

// A trainer's journal: the events of the run in the order they happened
// ("События") and the distinct ammeter readings of measurement mode
// ("Замеры"). The model owns one and records into it; the journal window
// shows it live through the row listeners.

#include "events.h"
#include "rowtable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit::journal {

using Clock = std::function<std::int64_t()>; // milliseconds

// The wall clock in ms since the epoch.
std::int64_t systemWallClock();

// "чч:мм:сс,ммм" in local time.
std::string timeOfDay(std::int64_t wallMs);

// Columns: "Время, мс", "Время суток", "Объект", "Событие".
class EventLog final : public RowTable {
public:
    enum Column { SinceFault, TimeOfDay, Object, Text, ColumnCount };

    // `modelClock` gives the model's time (its relay timers' clock), from
    // which the times since the fault are taken.
    explicit EventLog(Clock modelClock = {}, Clock wallClock = systemWallClock);

    void setModelClock(Clock clock) { modelClock_ = std::move(clock); }
    void setWallClock(Clock clock) { wallClock_ = std::move(clock); }

    // Stamps the event with the time since the fault and the time of day
    // and appends it.
    void record(Event event);

    const std::vector<Event> &events() const { return events_; }
    const Event &operator[](std::size_t row) const { return events_[row]; }
    void clear();

    // One model operation (a click, a timer's expiry) from start to end:
    // everything it records carries the model time of its start, however
    // long it takes. Events at the instant a fault is cleared still carry
    // the time since it was applied (the relays dropping out, trips due at
    // the same moment); the first event after that instant has none.
    // Operations may nest; the outermost one counts.
    class Operation {
    public:
        explicit Operation(EventLog &log);
        ~Operation();
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

    private:
        EventLog &log_;
    };

    std::size_t rowCount() const override { return events_.size(); }
    int columnCount() const override { return ColumnCount; }
    std::string header(int column) const override;
    std::string cell(std::size_t row, int column) const override;
    bool numericColumn(int column) const override { return column == SinceFault; }

private:
    std::int64_t modelNow() const { return modelClock_ ? modelClock_() : 0; }

    Clock modelClock_;
    Clock wallClock_;
    std::vector<Event> events_;
    int depth_ = 0;
    std::int64_t operationTime_ = 0;
    std::optional<std::int64_t> faultStart_;
    std::optional<std::int64_t> faultEndsAt_;
};

// One reading of all ammeters in measurement mode.
struct Reading {
    int faultPoint = 0; // 0: no fault, the load currents
    FaultKind kind = FaultKind::ThreePhase;
    std::vector<int> closedBreakers;  // ascending
    std::vector<std::string> values;  // each ammeter's text as shown
    std::int64_t wallMs = 0;          // set when offered

    // Same situation and values; the time does not count.
    bool sameAs(const Reading &other) const
    {
        return faultPoint == other.faultPoint && (faultPoint == 0 || kind == other.kind)
               && closedBreakers == other.closedBreakers && values == other.values;
    }
};

// Columns in the order of the report templates' tables: "Точка КЗ" (the
// point, or "нагрузка"), one column per ammeter, then "Вид КЗ",
// "Включены" and "Время суток".
class MeasurementLog final : public RowTable {
public:
    MeasurementLog(std::vector<std::string> ammeterNames, int breakerCount,
                   Clock wallClock = systemWallClock);

    void setWallClock(Clock clock) { wallClock_ = std::move(clock); }

    // Adds the reading unless it is the same as the last row. The values
    // are kept without the blanks a display pads them with. Returns whether
    // a row was added.
    bool offer(Reading reading);

    // Removes the rows (indexes into the present list, any order).
    void erase(std::vector<std::size_t> rows);
    void clear();

    const std::vector<Reading> &readings() const { return readings_; }
    const std::vector<std::string> &ammeterNames() const { return names_; }

    std::size_t rowCount() const override { return readings_.size(); }
    int columnCount() const override;
    std::string header(int column) const override;
    std::string cell(std::size_t row, int column) const override;
    bool numericColumn(int column) const override;

private:
    int valueCount() const { return static_cast<int>(names_.size()); }
    std::string closedText(const std::vector<int> &closed) const;

    std::vector<std::string> names_;
    int breakerCount_;
    Clock wallClock_;
    std::vector<Reading> readings_;
};

// Both tabs of one trainer's journal.
struct Journal {
    Journal(std::vector<std::string> ammeterNames, int breakerCount)
        : measurements(std::move(ammeterNames), breakerCount)
    {
    }
    EventLog events;
    MeasurementLog measurements;
};

} // namespace kit::journal
