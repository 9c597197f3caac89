#pragma once

// Where windows and controls go: fixed designs place every control at its
// design coordinates, and windows appear centred on their owner or screen.

#include <QList>
#include <QRect>
#include <QWidget>

namespace kit {

// Places a widget at the design's left, top, width, height.
template <class W>
W *place(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Names a window, fixes its client size and fills it with its colour.
void setupWindow(QWidget *window, const QString &designName, const QString &title, QSize client,
                 const QColor &background);

// Moves a window so that it is centred on the available part of its screen
// (the primary one while it has none): its frame once it is shown, its
// client area before.
void centreOnScreen(QWidget *window);

// Shows a window without blocking its owner, centred on the owner the first
// time it appears after being hidden, and brings it to the front.
void showOver(QWidget *window, QWidget *owner);

// A window that keeps the student company while they work in a main window
// (the journal, a check's results): the size it wants and the smallest it
// may become to stand beside the main window.
struct Companion {
    QSize size;    // its frame
    QSize minimum; // at most size
};

// Where a companion window goes and where the main window goes with it: the
// companion never lies over the main window, so it hides none of its
// controls, whatever the trainer shows later (a panel made visible after the
// variant).
struct Arrangement {
    QRect companion;    // its frame
    QPoint mainTopLeft; // the main window's frame; unchanged if it stays
};

// Beside the main window's frame if there is room on the screen's available
// area: right of it, else left of it, as wide as the room there allows (never
// under the minimum width), its top at the main window's top. Else the main
// window moves over to the screen's left side just far enough for that. Else
// (a small screen) the main window goes to the top left corner and the
// companion takes the free strip right of it or below it, whichever shows
// more of it, shrunk to that strip.
//
// `others` are the frames of windows already open beside it (the journal
// when a check opens): they stay where the student has them, and neither the
// companion nor the moved main window lies over them where the screen leaves
// room for that (the companion stacked beside one in its strip, or in
// another free strip, the main window moved to a side to widen one). A place
// that covers some of them is taken only when it shows more than twice as
// much of the companion, less for the part of theirs it hides.
Arrangement besideMain(const Companion &companion, const QRect &mainFrame, const QRect &available,
                       const QList<QRect> &others = {});

// Moves and resizes `window` by besideMain() for the main window `owner` on
// the owner's screen, moving the owner if it must make room, and keeping off
// the companions placed so before that are open now. Nothing happens without
// an owner or a screen.
void placeBeside(QWidget *window, QWidget *owner, QSize minimum);

} // namespace kit
