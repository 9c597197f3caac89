/*
 * Keeps two tables: a log of events, and current readings filed by open breakers and fault.
 * EventLog::record() stamps each event with its times and the fault it belongs to. A reading is
 * first offered to the prepared rows and gets a row of its own only when record() finds none that
 * fits. Changes to the rows are announced through the notify calls, whose place before or after
 * the change matters to listeners. Cells are turned into text on request from the stored data.
 */
#include "journal.h"

#include "tableforms.h"
#include "vocabulary.h"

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
    // Division rounds towards zero, so times before the epoch need a step back: -1 ms gives 0 s
    // and -1 ms, corrected to -1 s and 999 ms.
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

std::string dateOf(std::int64_t wallMs)
{
    // Same rounding down as in timeOfDay(), so that date and time name the same second; -1 ms
    // belongs to second -1, not 0.
    std::int64_t seconds = wallMs / 1000;
    if (wallMs % 1000 < 0)
        --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return buffer;
}

std::string datedCsv(const RowTable &table, std::int64_t wallMs)
{
    // The byte-order mark stays first, for the spreadsheet to read UTF-8.
    static const std::string bom = "\xEF\xBB\xBF";
    std::string csv = kit::tables::toCsv(table);
    // The table's own mark has to go, or it would end up in the middle of the text, after the date
    // line.
    if (csv.starts_with(bom))
        csv.erase(0, bom.size());
    return bom + "Дата;" + dateOf(wallMs) + "\r\n" + csv;
}

// --- events ---------------------------------------------------------------

EventLog::EventLog(Clock modelClock, Clock wallClock)
    : modelClock_(std::move(modelClock))
    , wallClock_(std::move(wallClock))
{
}

// Stamps the event and appends it. The fault's state is brought up to date before the stamps are
// taken, so a FaultApplied event gets 0 ms and its own new number.
void EventLog::record(Event event)
{
    // Inside an Operation all events share the time at which the outermost one began, even if the
    // model's clock moves on meanwhile.
    const std::int64_t now = depth_ > 0 ? operationTime_ : modelNow();
    // What happens at the instant a fault is cleared still belongs to it:
    // the relays it leaves, and other trips due at that very moment.
    if (faultEndsAt_ && now > *faultEndsAt_) {
        // With a fault cleared at 500 ms, an event at 500 still carries its number, and one at 501
        // carries none.
        faultStart_.reset();
        faultEndsAt_.reset();
        currentFault_ = 0;
    }
    if (event.kind == EventKind::FaultApplied) {
        faultStart_ = now;
        // A new fault at the very instant the last one was cleared drops that pending end, which
        // would otherwise close the new fault at the next later event.
        faultEndsAt_.reset();
        currentFault_ = ++faults_;
    }
    event.sinceFaultMs = faultStart_ ? std::optional(now - *faultStart_) : std::nullopt;
    event.fault = currentFault_;
    event.wallMs = wallClock_ ? wallClock_() : 0;
    // Only marks the end; the fault is closed by the first record() at a later time, so the
    // clearing event itself still shows its milliseconds.
    if (event.kind == EventKind::FaultCleared && faultStart_)
        faultEndsAt_ = now;
    events_.push_back(std::move(event));
    // Comes after the append, so the row named in the notice already exists.
    notifyAppended(events_.size() - 1, 1);
}

void EventLog::clear()
{
    notifyAboutToClear();
    events_.clear();
    // A fault still fed goes on timing, but its header is gone: what
    // follows it stands on its own.
    faults_ = 0;
    // The start time is kept, so later events of a running fault still show milliseconds but carry
    // fault number 0. The next fault is number 1 again.
    currentFault_ = 0;
    notifyCleared();
}

EventLog::Operation::Operation(EventLog &log)
    : log_(log)
{
    // Operations may nest: the clock is read only when the depth leaves 0, and inner ones keep the
    // outer time.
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
    // The row is not checked; callers must stay below the number of events.
    const Event &e = events_[row];
    switch (column) {
    case SinceFault:
        return e.sinceFaultMs ? std::to_string(*e.sinceFaultMs) : std::string();
    case TimeOfDay:
        return timeOfDay(e.wallMs);
    case Object:
        return objectName(e.object);
    case Text:
        // The row that opens a fault serves as its heading, as in "КЗ №1: K3, …, 14:05:09";
        // substr() cuts the ",123" of the milliseconds off.
        if (e.kind == EventKind::FaultApplied && e.fault > 0)
            return "КЗ №" + std::to_string(e.fault) + ": " + objectName(e.object) + ", " +
                   kit::check::faultKindWords(static_cast<FaultKind>(e.code) == FaultKind::ThreePhase).adjective +
                   ", " + timeOfDay(e.wallMs).substr(0, 8);
        return describe(e);
    default:
        return {};
    }
}

// --- readings -------------------------------------------------------------

ReportRow workingRow(std::string label, std::vector<int> open)
{
    ReportRow row;
    row.label = std::move(label);
    row.open = std::move(open);
    return row;
}

ReportRow faultRow(int point, FaultKind kind, std::vector<int> open)
{
    ReportRow row;
    row.label = objectName(faultPoint(point));
    // A fault row with nothing open leaves its breaker column blank and adds no such field to
    // templateText().
    row.namesOpen = !open.empty();
    row.open = std::move(open);
    row.faultPoint = point;
    row.kind = kind;
    return row;
}

ReadingTable::ReadingTable(std::string firstHeader, std::vector<std::string> ammeterNames, int breakerCount,
                           std::vector<ReportRow> rows, Clock wallClock)
    : firstHeader_(std::move(firstHeader))
    , names_(std::move(ammeterNames))
    , breakerCount_(breakerCount)
    , faults_(!rows.empty() && rows.front().faultPoint > 0)
    , wallClock_(std::move(wallClock))
{
    // Rows given here are listed: they start without a reading and survive erase() and clear(),
    // which only empty them.
    for (ReportRow &shape : rows)
        rows_.push_back({std::move(shape), true, std::nullopt});
}

std::vector<int> ReadingTable::openOf(const Reading &reading) const
{
    std::vector<int> open;
    // With 4 breakers and 1 and 3 closed the result is 2 and 4. The closed ones must be sorted for
    // the binary search. The result ascends, so a prepared row has to list its open breakers in
    // the same order to match in offer().
    for (int n = 1; n <= breakerCount_; ++n)
        if (!std::binary_search(reading.closedBreakers.begin(), reading.closedBreakers.end(), n))
            open.push_back(n);
    return open;
}

// Replaces whatever reading the row held and stamps it with the wall clock, or with 0 when there
// is no clock.
void ReadingTable::put(std::size_t row, Reading reading)
{
    for (std::string &value : reading.values)
        value = trimmed(value);
    reading.wallMs = wallClock_ ? wallClock_() : 0;
    rows_[row].reading = std::move(reading);
    notifyChanged(row, 1);
}

bool ReadingTable::offer(const Reading &reading)
{
    if (!takes(reading))
        return false;
    const std::vector<int> open = openOf(reading);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const ReportRow &shape = rows_[row].shape;
        // Only listed rows are candidates, so a row added by record() is never overwritten. The
        // kind counts only with a fault, as it says nothing about a working state.
        if (rows_[row].listed && shape.faultPoint == reading.faultPoint && shape.open == open &&
            (reading.faultPoint == 0 || shape.kind == reading.kind)) {
            put(row, reading);
            return true;
        }
    }
    return false;
}

void ReadingTable::record(const Reading &reading)
{
    // The offer() in this test already stores the reading when a prepared row fits. Otherwise a
    // row is added each time, even for a state recorded before.
    if (!takes(reading) || offer(reading))
        return;
    ReportRow shape;
    shape.open = openOf(reading);
    shape.faultPoint = reading.faultPoint;
    shape.kind = reading.kind;
    shape.namesOpen = faults_;
    shape.label = reading.faultPoint > 0 ? objectName(faultPoint(reading.faultPoint))
                                         : (shape.open.empty() ? std::string("Все включены")
                                                               : "Отключены " + openText(shape.open));
    // The row is announced empty first and filled by put() after, so listeners know the row before
    // they hear that it changed.
    rows_.push_back({std::move(shape), false, std::nullopt});
    notifyAppended(rows_.size() - 1, 1);
    put(rows_.size() - 1, reading);
}

void ReadingTable::erase(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Duplicates and rows past the end are dropped first, so 5, 2, 2 in a table of 4 rows erases
    // row 2 once.
    std::erase_if(rows, [this](std::size_t row) { return row >= rows_.size(); });
    // From the end, so each notice names a row that is still where the
    // listener has it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (rows_[*it].listed) {
            rows_[*it].reading.reset();
            notifyChanged(*it, 1);
            continue;
        }
        notifyAboutToRemove(*it, 1);
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
        notifyRemoved();
    }
}

void ReadingTable::clear()
{
    notifyAboutToClear();
    // Both steps lie between the two notices, since removing the added rows shifts the listed ones
    // that follow them.
    std::erase_if(rows_, [](const Row &row) { return !row.listed; });
    for (Row &row : rows_)
        row.reading.reset();
    notifyCleared();
}

std::string ReadingTable::openText(const std::vector<int> &open) const
{
    std::string text;
    for (int n : open) {
        if (!text.empty())
            text += ", ";
        text += objectName(breaker(n));
    }
    return text;
}

std::string ReadingTable::header(int column) const
{
    if (column == 0)
        return firstHeader_;
    if (faults_ && column == 1)
        return "Вид КЗ";
    if (faults_ && column == 2)
        return "Отключён";
    // Currents are counted from the first column after the leading ones; the column right after
    // the last current is the time of day.
    const int value = column - leading();
    if (value >= 0 && value < valueCount())
        return names_[static_cast<std::size_t>(value)] + ", кА";
    if (value == valueCount())
        return "Время суток";
    return {};
}

std::string ReadingTable::cell(std::size_t row, int column) const
{
    const Row &r = rows_[row];
    if (column == 0)
        return r.shape.label;
    if (faults_ && column == 1)
        return kit::check::faultKindWords(r.shape.kind != FaultKind::TwoPhase).adjective;
    if (faults_ && column == 2)
        return r.shape.namesOpen ? openText(r.shape.open) : std::string();
    // The columns before this describe the row itself and show without a reading; those after it
    // stay blank until one is taken.
    if (!r.reading)
        return {};
    const int value = column - leading();
    if (value >= 0 && value < valueCount()) {
        const auto index = static_cast<std::size_t>(value);
        // A reading may hold fewer values than there are ammeters; the rest show as blanks.
        return index < r.reading->values.size() ? r.reading->values[index] : std::string();
    }
    if (value == valueCount())
        return timeOfDay(r.reading->wallMs);
    return {};
}

bool ReadingTable::numericColumn(int column) const
{
    return column >= leading() && column < leading() + valueCount();
}

// Writes one tab-separated line a row, without headers or time, as in "K1", "Q2", then the
// currents. No rows given means the whole table; rows past the end are skipped. A row without a
// reading keeps its tabs, so the columns stay aligned.
std::string ReadingTable::templateText(std::span<const std::size_t> rows) const
{
    std::string out;
    const auto line = [&](std::size_t row) {
        if (row >= rows_.size())
            return;
        const Row &r = rows_[row];
        out += r.shape.label;
        if (r.shape.namesOpen)
            out += "\t" + openText(r.shape.open);
        for (int value = 0; value < valueCount(); ++value)
            out += "\t" + cell(row, leading() + value);
        out += "\n";
    };
    if (rows.empty())
        for (std::size_t row = 0; row < rows_.size(); ++row)
            line(row);
    else
        for (std::size_t row : rows)
            line(row);
    return out;
}

} // namespace kit::journal
