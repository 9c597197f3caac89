#pragma once

// Where windows and controls go: fixed designs place every control at its
// design coordinates, and windows appear centred on their owner or screen.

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

} // namespace kit
