#pragma once

// A window of the program that is made the first time it is needed instead of
// at start. A trainer's dialogs wait hidden until the student opens them, and
// making them all before the main window appears costs a noticeable part of
// the start-up; a dialog made later looks and behaves exactly the same, since
// it starts from the same state whenever it is made.
//
// The holder must outlive every use of the window; the window itself belongs
// to the parent its maker gives it, as before.

#include <functional>
#include <utility>
#include <vector>

namespace kit {

template <class W>
class LazyWindow {
public:
    using Make = std::function<W *()>;
    using Joined = std::function<void(W *)>;

    explicit LazyWindow(Make make)
        : m_make(std::move(make)) {}
    LazyWindow(const LazyWindow &) = delete;
    LazyWindow &operator=(const LazyWindow &) = delete;

    // The window, made now if nobody asked for it before.
    W *get()
    {
        if (!m_window) {
            m_window = m_make();
            // A joiner may ask for the window again; it is there already.
            for (const Joined &join : m_joiners)
                join(m_window);
        }
        return m_window;
    }

    // The window if it has been made, else nullptr: for questions whose
    // answer, while it is not made, is the window's initial state.
    W *ifMade() const { return m_window; }

    // Runs `join` on the window once it exists (at once if it does): the
    // signals its owner listens to are connected as it is made.
    void whenMade(Joined join)
    {
        if (m_window)
            join(m_window);
        m_joiners.push_back(std::move(join));
    }

private:
    Make m_make;
    std::vector<Joined> m_joiners;
    W *m_window = nullptr;
};

} // namespace kit
