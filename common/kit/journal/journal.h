#pragma once

// A trainer's journal: the events of the run in the order they happened
// ("События") and the ammeter readings of measurement mode in the report's
// tables of working and fault currents ("Рабочие токи", "Токи КЗ"). The model owns one and records into it; the journal window
// shows it live through the row listeners.

#include "events.h"
#include "rowtable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit::journal {

using Clock = std::function<std::int64_t()>; // milliseconds

// The wall clock in ms since the epoch.
std::int64_t systemWallClock();

// "чч:мм:сс,ммм" in local time.
std::string timeOfDay(std::int64_t wallMs);
// "дд.мм.гггг" in local time.
std::string dateOf(std::int64_t wallMs);

// A journal tab as a spreadsheet file: the table's CSV with a first line
// "Дата;дд.мм.гггг", since its rows carry the time of day only.
std::string datedCsv(const RowTable &table, std::int64_t wallMs);

// Columns: "Время, мс", "Время суток", "Объект", "Событие".
//
// Each fault opens a numbered group: its own row is the group's header
// ("КЗ №3: K5, двухфазное, 13:24:05") and the events while it is fed (and at
// the instant it is cleared) follow as its children, their times counted
// from it. The numbers count the faults since the journal was last cleared:
// a cleared journal is a fresh sheet, so its first fault is №1 again; the
// trainer's reset does not restart them.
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

    // The row heads a fault's group.
    bool groupHeader(std::size_t row) const { return events_[row].kind == EventKind::FaultApplied; }
    std::int64_t wallNow() const { return wallClock_ ? wallClock_() : 0; }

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
    int faults_ = 0;       // numbered so far
    int currentFault_ = 0; // the open group's number; 0: none
};

// One reading of all ammeters in measurement mode.
struct Reading {
    int faultPoint = 0; // 0: no fault, the load currents
    FaultKind kind = FaultKind::ThreePhase;
    std::vector<int> closedBreakers; // ascending
    std::vector<std::string> values; // each ammeter's text as shown
    std::int64_t wallMs = 0;         // set when recorded
};

// One row of a report template's table of readings and the situation whose
// reading fills it.
struct ReportRow {
    std::string label;     // the template's first cell: "Отключён Q1", "K1"
    std::vector<int> open; // the breakers open, every other one closed; ascending
    int faultPoint = 0;    // 0: the load currents
    FaultKind kind = FaultKind::ThreePhase;
    bool namesOpen = false; // a fault row whose template names the open breaker
};

// A row of working currents: the breakers `open`, every other one closed.
ReportRow workingRow(std::string label, std::vector<int> open = {});
// A row of fault currents at K`point`; with breakers open, the template
// names them in a column of their own.
ReportRow faultRow(int point, FaultKind kind, std::vector<int> open = {});

// A report template's table of readings (the working currents, or the fault
// currents): its rows in the template's order, each holding the latest
// reading of its situation, then the readings the student recorded of
// situations the template does not list. Columns: the template's first
// column, for faults "Вид КЗ" and "Отключён", one per ammeter with its unit,
// then "Время суток".
class ReadingTable final : public RowTable {
public:
    ReadingTable(std::string firstHeader, std::vector<std::string> ammeterNames, int breakerCount,
                 std::vector<ReportRow> rows, Clock wallClock = systemWallClock);

    void setWallClock(Clock clock) { wallClock_ = std::move(clock); }

    // Whether the reading belongs here (a fault reading to the faults' table).
    bool takes(const Reading &reading) const { return (reading.faultPoint > 0) == faults_; }
    // Puts the reading into the template's row of its situation, replacing
    // the one there. Returns whether the template lists the situation.
    bool offer(const Reading &reading);
    // As offer(), and a situation the template does not list gets a row of
    // its own at the end (a new one each time).
    void record(const Reading &reading);

    // Empties the template's rows and removes the others (indexes into the
    // present list, any order).
    void erase(std::vector<std::size_t> rows);
    void clear();

    const std::optional<Reading> &reading(std::size_t row) const { return rows_[row].reading; }
    const ReportRow &row(std::size_t row) const { return rows_[row].shape; }

    // The rows as the template's table has them, for pasting into the
    // report: its columns only (the first one or two, then the currents),
    // tab-separated, one line per row, no header; all rows when `rows` is
    // empty.
    std::string templateText(std::span<const std::size_t> rows = {}) const;

    std::size_t rowCount() const override { return rows_.size(); }
    int columnCount() const override { return leading() + valueCount() + 1; }
    std::string header(int column) const override;
    std::string cell(std::size_t row, int column) const override;
    bool numericColumn(int column) const override;

private:
    struct Row {
        ReportRow shape;
        bool listed = true;
        std::optional<Reading> reading;
    };
    int leading() const { return faults_ ? 3 : 1; }
    int valueCount() const { return static_cast<int>(names_.size()); }
    std::vector<int> openOf(const Reading &reading) const;
    std::string openText(const std::vector<int> &open) const;
    void put(std::size_t row, Reading reading);

    std::string firstHeader_;
    std::vector<std::string> names_;
    int breakerCount_;
    bool faults_;
    Clock wallClock_;
    std::vector<Row> rows_;
};

// What a trainer's report asks to be measured: table 4's and table 5's
// rows, as its template names them.
struct ReportShape {
    std::vector<std::string> ammeterNames; // "РЗ 1"
    int breakerCount = 0;
    std::string workingHeader;      // table 4's first column
    std::vector<ReportRow> working; // table 4
    std::vector<ReportRow> faults;  // table 5, its parts one after another
};

// All tabs of one trainer's journal.
struct Journal {
    explicit Journal(const ReportShape &shape)
        : working(shape.workingHeader, shape.ammeterNames, shape.breakerCount, shape.working)
        , faults("Точка КЗ", shape.ammeterNames, shape.breakerCount, shape.faults)
    {
    }
    EventLog events;
    ReadingTable working;
    ReadingTable faults;

    void setWallClock(const Clock &clock)
    {
        events.setWallClock(clock);
        working.setWallClock(clock);
        faults.setWallClock(clock);
    }

    // A reading as the trainer shows it: into its template row, if the
    // report lists its situation.
    void offer(const Reading &reading) { (working.takes(reading) ? working : faults).offer(reading); }
    // The "Записать замер" button: the reading kept even if the report does
    // not list its situation.
    void record(const Reading &reading) { (working.takes(reading) ? working : faults).record(reading); }
};

} // namespace kit::journal
