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
// (the journal, a check's results): the size it wants and the narrowest it
// may become to stand beside the main window.
struct Companion
{
    QSize size;           // its frame
    int minimumWidth = 0; // at most size.width()
};

// Where a companion window's frame goes. Beside the main window's frame if
// there is room on the screen's available area: right of it, else left of it,
// as wide as the room there allows (never under minimumWidth), its top at the
// main window's top. Else, at its size, where it covers the least of the main
// window's controls (`controls`, in the same coordinates), then the least of
// the main window, then as near the main window's right side as that allows.
QRect besideMain(const Companion &companion, const QRect &mainFrame, const QRect &available,
                 const QList<QRect> &controls);

// The rectangles of a window's visible controls (buttons, fields, menu
// titles), in global coordinates.
QList<QRect> controlRects(const QWidget *window);

// Moves and resizes `window` by besideMain() for the main window `owner` on
// the owner's screen. Nothing happens without an owner or a screen.
void placeBeside(QWidget *window, const QWidget *owner, int minimumWidth);

} // namespace kit
