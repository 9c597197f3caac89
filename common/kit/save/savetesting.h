#pragma once

// The seam through which tests make a save fail where a real disk would not:
// a failing sync, a rename refused, or a full disk where the test cannot
// mount a small file system of its own. For tests only.

#include <QtGlobal>

namespace kit::save::faults {

// The steps of a save, in order. Garble is no step of its own: the writes
// report success while one byte lands wrong, as on a failing disk.
enum class Step { Open, Write, Garble, Sync, Commit };

// While it lives, `step` of every save fails with the system error `error`
// (errno). A failing Write first lets `writtenFirst` bytes reach the file, as
// a disk that fills up part-way.
class ScopedFault {
public:
    ScopedFault(Step step, int error, qint64 writtenFirst = 0);
    ~ScopedFault();
    ScopedFault(const ScopedFault &) = delete;
    ScopedFault &operator=(const ScopedFault &) = delete;

    Step step;
    int error;
    qint64 writtenFirst;

private:
    const ScopedFault *m_outer;
};

} // namespace kit::save::faults
