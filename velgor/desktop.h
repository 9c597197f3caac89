#pragma once

#include <QString>

namespace velgor {

// What the launcher asks of the operating system. Windows talk to this
// interface only, so a test can watch which window is minimised and which
// program is started without touching the real desktop.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Minimises every top-level window with this exact title; with none open
    // it does nothing. Failures are not reported.
    virtual void minimiseWindow(const QString &title) = 0;

    // Starts the executable at a path relative to the current directory,
    // with no arguments, in that directory, without waiting for it. A missing
    // or unstartable file is not reported.
    virtual void startProgram(const QString &relativePath) = 0;
};

// The real desktop: the window manager's protocol for minimising, a detached
// process for starting.
class SystemDesktop final : public Desktop {
public:
    void minimiseWindow(const QString &title) override;
    void startProgram(const QString &relativePath) override;
};

// Minimises top-level windows by title through the platform's window
// manager; returns how many it asked to minimise. The X11 build has one;
// elsewhere it minimises nothing.
int minimisePlatformWindows(const QString &title);

} // namespace velgor
