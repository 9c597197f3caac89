// What the journal costs: appending an event (alone, and with the window's
// model listening) and saving 100 000 rows. Not a test: it prints figures.
// Run it with QT_QPA_PLATFORM=offscreen or in an X session; the optional
// argument is the number of events (default 100 000).

#include "journaltablemodel.h"
#include "journalwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace kit::journal;

namespace {

using Clock = std::chrono::steady_clock;

double nanosecondsPerEvent(EventLog &log, int count)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        EventLog::Operation operation(log);
        log.record(event::pickedUp(relay(1 + i % 8), 5.052, 0.1));
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100'000;
    std::int64_t now = 0;
    // One ammeter and eight breakers, as a trainer's journal has them.
    ReportShape shape;
    shape.ammeterNames = {"РЗ 1"};
    shape.breakerCount = 8;
    shape.workingHeader = "Режим";
    shape.working = {workingRow("Все включены")};

    {
        Journal journal(shape);
        journal.events.setModelClock([&now] { return ++now; });
        std::printf("append, no listener:        %8.1f ns/event (%d events)\n",
                    nanosecondsPerEvent(journal.events, count), count);
        // The list keeps its memory when cleared: the second round shows the
        // cost without the first touch of fresh pages.
        journal.events.clear();
        std::printf("append again, memory warm:  %8.1f ns/event\n", nanosecondsPerEvent(journal.events, count));
    }
    {
        Journal journal(shape);
        journal.events.setModelClock([&now] { return ++now; });
        JournalTableModel model(journal.events);
        std::printf("append, model listening:    %8.1f ns/event\n", nanosecondsPerEvent(journal.events, count));
    }

    Journal journal(shape);
    journal.events.setModelClock([&now] { return ++now; });
    JournalWindow window(journal, QStringLiteral("Тренажёр"));
    window.show();
    std::printf("append, window shown:       %8.1f ns/event\n", nanosecondsPerEvent(journal.events, count));
    {
        // The window fits its columns and follows the end once for the burst.
        QElapsedTimer timer;
        timer.start();
        QApplication::processEvents();
        std::printf("fit columns, %zu rows:     %8.1f ms\n", journal.events.rowCount(), timer.nsecsElapsed() / 1e6);
    }

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("events.csv"));
    QElapsedTimer timer;
    timer.start();
    const bool saved = window.saveVisibleTab(path);
    const qint64 ms = timer.elapsed();
    std::printf("save %zu rows as CSV:      %8lld ms, %lld bytes%s\n", journal.events.rowCount(),
                static_cast<long long>(ms), static_cast<long long>(QFileInfo(path).size()),
                saved ? "" : " (FAILED)");
    return saved ? 0 : 1;
}
