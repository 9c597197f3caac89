#pragma once

// The trainer's pictures, drawn as vectors so they stay sharp at any scale:
// the one-line diagram, the fault marker, the tool-bar and button pictures and
// the about box's decoration.

#include "kit/bakedicon.h"

#include <QIcon>
#include <QWidget>

namespace kestrum {

enum class Picture {
    NewReport,
    OpenReport,
    Assignment,
    Variant,
    Setup,
    Help,
    Accept,
    Cancel,
};

// An icon painted at whatever size it is asked for.
QIcon pictureIcon(Picture picture);

// The program's icon, which every window shows: the setting dial, painted
// live. The program hands the window system bakedWindowIcon() over it.
QIcon windowIcon();
// The window icon at the window system's sizes, painted when the program is
// built; linked into the program and its tests only.
std::span<const kit::BakedPicture> bakedWindowIcon();

// The icon at its own size, side x side, whatever smaller space a button
// offers it: drawn centred and never squeezed out of shape.
QIcon naturalSizeIcon(const QIcon &icon, int side);

// The one-line diagram of the ring network, drawn in the main window's client
// coordinates so the breakers, panels and captions laid over it line up.
class DiagramView : public QWidget {
    Q_OBJECT
public:
    explicit DiagramView(QWidget *parent);

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The red zigzag arrow pointing down at the fault point.
class FaultMarker : public QWidget {
    Q_OBJECT
public:
    explicit FaultMarker(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The about box's decoration: a relay cabinet beside a line of pylons.
class AboutPicture : public QWidget {
    Q_OBJECT
public:
    explicit AboutPicture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrum
