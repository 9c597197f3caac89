/*
 * Sends clicks and other events to widgets, times each until its repaint is done and gathers the
 * figures by kind for a table. A Meter puts a counting filter on the application; measure takes
 * the paints from it, and settle reads the same counter through a file-wide pointer to learn when
 * Qt has nothing left to deliver. Each measurement settles, runs the event, settles again and then
 * stores wall and thread time. The application object must exist before a Meter is made, and only
 * one Meter may live at a time, because they would share that pointer.
 */
#include "clickmeter.h"

#include "kit/findcontrol.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <QCheckBox>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace clickbench {

// Counts every event Qt delivers, and the paints among them.
class EventCounter : public QObject {
public:
    // Both counts only grow; readers compare two readings instead of resetting them.
    long delivered = 0;
    long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        ++delivered;
        // Each widget painted gets its own paint event, so a click that redraws three labels adds
        // three.
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to its receiver; true would swallow it.
        return false;
    }
};

namespace {

// Null while no Meter exists, which settle checks.
EventCounter *activeCounter = nullptr;

// Takes a copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Counts the calling thread alone, so both readings of a span must come from the same thread.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void printRow(const QString &kind, const std::vector<double> &ms, const std::vector<double> &cpuMs, long paints)
{
    // Padded by characters, not bytes: the kinds are partly Cyrillic.
    std::printf("  %s %6zu %9.3f %9.3f %9.3f %9.3f %7.1f\n", kind.leftJustified(24).toUtf8().constData(), ms.size(),
                median(ms), worst(ms), median(cpuMs), worst(cpuMs),
                ms.empty() ? 0.0 : static_cast<double>(paints) / static_cast<double>(ms.size()));
}

} // namespace

Meter::Meter()
    : m_counter(new EventCounter)
{
    qApp->installEventFilter(m_counter);
    activeCounter = m_counter;
}

Meter::~Meter()
{
    // Cleared before the counter is deleted, so that a later settle does not read freed memory.
    activeCounter = nullptr;
    qApp->removeEventFilter(m_counter);
    delete m_counter;
}

void settle()
{
    // Without a meter there is nothing to count by: a few passes do.
    if (!activeCounter) {
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents();
        return;
    }
    // An event handled in one pass may post another (the update request
    // posted while a layout settles): repeat until a pass delivers nothing.
    for (long before = -1; before != activeCounter->delivered;) {
        before = activeCounter->delivered;
        QCoreApplication::sendPostedEvents();
        // Returns once nothing is pending and does not wait, so a timer still running does not
        // hold up the loop.
        QCoreApplication::processEvents();
    }
}

void Meter::measure(const QString &kind, const std::function<void()> &event)
{
    // Finishes work left by earlier unmeasured clicks, which would otherwise be charged to this
    // event.
    settle();
    const long paintsBefore = m_counter->paints;
    const double cpuStart = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    event();
    settle();
    // Both times are read before the bookkeeping below, which therefore stays out of the figures.
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double cpuMs = threadCpuMs() - cpuStart;
    // Must come before the subscript below, which creates the entry and would make every kind look
    // known.
    if (!m_kinds.count(kind))
        m_order.push_back(kind);
    Kind &k = m_kinds[kind];
    k.ms.push_back(ms);
    k.cpuMs.push_back(cpuMs);
    const long painted = m_counter->paints - paintsBefore;
    k.paints += painted;
    if (painted == 0)
        ++k.unpainted;
}

bool Meter::everyEventPainted() const
{
    bool all = true;
    for (const QString &kind : m_order) {
        const Kind &k = m_kinds.at(kind);
        if (k.unpainted > 0) {
            std::fprintf(stderr, "%s: %d of %zu events painted nothing\n", kind.toLocal8Bit().constData(),
                         k.unpainted, k.ms.size());
            // No early return, so that each failing kind gets its message.
            all = false;
        }
    }
    return all;
}

void Meter::print(const QString &title) const
{
    std::printf("\n%s\n", title.toLocal8Bit().constData());
    std::printf("  %-24s %6s %19s %19s %7s\n", "", "", "wall clock, ms", "thread CPU, ms", "");
    std::printf("  %-24s %6s %9s %9s %9s %9s %7s\n", "event", "count", "median", "worst", "median", "worst", "paints");
    std::vector<double> all, allCpu;
    long paints = 0;
    for (const QString &kind : m_order) {
        const Kind &k = m_kinds.at(kind);
        printRow(kind, k.ms, k.cpuMs, k.paints);
        // The last row pools the single values rather than the medians: with 1, 1, 1 in one kind
        // and 9 in another its median is 1, not 5.
        all.insert(all.end(), k.ms.begin(), k.ms.end());
        allCpu.insert(allCpu.end(), k.cpuMs.begin(), k.cpuMs.end());
        paints += k.paints;
    }
    printRow(QStringLiteral("all events"), all, allCpu, paints);
    std::printf("  (paints: widgets painted per event)\n");
}

void click(QWidget *control)
{
    QPoint at = control->rect().center();
    // A radio button or check box takes clicks on its mark and caption only.
    if (qobject_cast<QRadioButton *>(control) || qobject_cast<QCheckBox *>(control))
        at = QPoint(std::min(8, control->width() / 2), control->height() / 2);
    const QPointF local(at);
    const QPointF global(control->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    // The last button argument is the state after the event: left still held on the press, none on
    // the release. The handlers have run when sendEvent returns; the repaint is left to settle.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
}

void missing(QWidget *window, const QString &name)
{
    std::fprintf(stderr, "no control or command \"%s\" in %s\n", name.toUtf8().constData(),
                 window->objectName().toUtf8().constData());
    // Exits with 2, where a run that merely failed its checks gives 1. Local objects of the
    // callers are not destroyed.
    std::exit(2);
}

QWidget *control(QWidget *window, const QString &name)
{
    if (QWidget *found = kit::testing::findControl(window, name))
        return found;
    missing(window, name);
}

void trigger(QWidget *window, const QString &caption)
{
    // The caption must match exactly. A disabled action with the right caption is passed over, and
    // if no enabled one follows, the run ends.
    for (QAction *action : window->findChildren<QAction *>())
        if (action->text() == caption && action->isEnabled()) {
            action->trigger();
            return;
        }
    missing(window, caption);
}

} // namespace clickbench
