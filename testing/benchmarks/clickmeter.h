#pragma once

// Time from a click (or a relay expiry) to the end of the repaint that shows
// its result, gathered per kind of event and printed as a table.
//
// What is measured: the event is delivered (a mouse press and release sent
// to the control, or the virtual clock moved to a relay's expiry), then Qt
// handles everything the event left behind until a pass of the event loop
// delivers nothing more. The handler changes labels, lamps and buttons, which
// only mark regions dirty; Qt paints them on the update request it posts to
// the window and, within the same pass, flushes the window's backing store to
// the screen. So the figure ends when the new picture has been painted and
// handed to the (offscreen) screen, and it paints only what the event
// changed, as a real click does, not the whole window.
//
// Beside the time on the wall clock it takes the processor time of the
// thread over the same span: on a busy machine the wall clock also counts
// the moments the thread waited for a processor, the thread's own time not.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace clickbench {

class EventCounter;

class Meter {
public:
    Meter();
    ~Meter();
    Meter(const Meter &) = delete;
    Meter &operator=(const Meter &) = delete;

    // Delivers `event` and waits for its picture; the time goes under `kind`.
    void measure(const QString &kind, const std::function<void()> &event);
    // Prints median and worst per kind and overall under a title.
    void print(const QString &title) const;
    // True when every measured event painted something: an event that
    // painted nothing did not reach its control.
    bool everyEventPainted() const;

private:
    struct Kind {
        std::vector<double> ms;
        std::vector<double> cpuMs; // the thread's processor time
        long paints = 0;
        int unpainted = 0;
    };
    std::vector<QString> m_order; // kinds in the order first measured
    std::map<QString, Kind> m_kinds;
    EventCounter *m_counter;
};

// Lets Qt handle everything pending, the window's paint included.
void settle();

// A left click as the mouse gives it: press and release over the control
// (over a radio button's circle, which takes the click, for a radio button).
void click(QWidget *control);

// Ends the run: the window has no such control or command.
[[noreturn]] void missing(QWidget *window, const QString &name);

// The control named `name` among the window's children; ends the run with a
// message if there is none, so a renamed control cannot go unmeasured.
QWidget *control(QWidget *window, const QString &name);
template <typename T>
T *control(QWidget *window, const QString &name)
{
    T *found = qobject_cast<T *>(control(window, name));
    if (!found)
        missing(window, name);
    return found;
}

// Triggers the window's command (menu item or tool button) with this caption.
void trigger(QWidget *window, const QString &caption);

} // namespace clickbench
