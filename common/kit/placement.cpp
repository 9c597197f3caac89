#include "placement.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace kit {

void setupWindow(QWidget *window, const QString &designName, const QString &title, QSize client,
                 const QColor &background)
{
    window->setObjectName(designName);
    window->setWindowTitle(title);
    window->setFixedSize(client);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background);
    window->setPalette(pal);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known only once the window is shown.
    QRect frame = window->isVisible() ? window->frameGeometry() : window->geometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void showOver(QWidget *window, QWidget *owner)
{
    if (!window->isVisible() && owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// A companion window stands this far from the main window's frame.
constexpr int kGap = 8;

std::int64_t area(const QRect &r) { return r.isEmpty() ? 0 : std::int64_t(r.width()) * r.height(); }

// The positions a window `extent` long can take along a room [first, last],
// every few pixels and both ends.
QList<int> positions(int first, int last, int extent)
{
    QList<int> out;
    const int end = std::max(first, last - extent + 1);
    for (int at = first; at < end; at += 4)
        out << at;
    out << end;
    return out;
}

} // namespace

QRect besideMain(const Companion &companion, const QRect &mainFrame, const QRect &available,
                 const QList<QRect> &controls)
{
    const int height = std::min(companion.size.height(), available.height());
    const int top = std::clamp(mainFrame.top(), available.top(), std::max(available.top(), available.bottom() - height + 1));
    const int minimumWidth = std::min(companion.minimumWidth, companion.size.width());

    const int roomRight = available.right() - (mainFrame.right() + kGap);
    if (roomRight >= minimumWidth) {
        const int width = std::min(companion.size.width(), roomRight);
        return QRect(mainFrame.right() + 1 + kGap, top, width, height);
    }
    const int roomLeft = mainFrame.left() - kGap - available.left();
    if (roomLeft >= minimumWidth) {
        const int width = std::min(companion.size.width(), roomLeft);
        return QRect(mainFrame.left() - kGap - width, top, width, height);
    }

    const int width = std::min(companion.size.width(), available.width());
    const QPoint wanted(mainFrame.right() + 1 + kGap, top);
    using Cost = std::tuple<std::int64_t, std::int64_t, int>;
    Cost best{-1, 0, 0};
    QRect chosen;
    for (int y : positions(available.top(), available.bottom(), height))
        for (int x : positions(available.left(), available.right(), width)) {
            const QRect candidate(x, y, width, height);
            std::int64_t coveredControls = 0;
            for (const QRect &control : controls)
                coveredControls += area(candidate & control);
            const Cost cost{coveredControls, area(candidate & mainFrame),
                            std::abs(x - wanted.x()) + std::abs(y - wanted.y())};
            if (std::get<0>(best) < 0 || cost < best) {
                best = cost;
                chosen = candidate;
            }
        }
    return chosen;
}

QList<QRect> controlRects(const QWidget *window)
{
    QList<QRect> out;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
            for (QAction *action : bar->actions())
                if (action->isVisible())
                    out << QRect(bar->mapToGlobal(bar->actionGeometry(action).topLeft()),
                                 bar->actionGeometry(action).size());
            continue;
        }
        if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
            qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
            qobject_cast<const QAbstractSlider *>(w))
            out << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return out;
}

void placeBeside(QWidget *window, const QWidget *owner, int minimumWidth)
{
    if (!owner)
        return;
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    // Before its first show a window has no frame yet; it will get the same
    // frame as its owner.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const QRect place = besideMain({window->size() + frame, minimumWidth + frame.width()}, owner->frameGeometry(),
                                   screen->availableGeometry(), controlRects(owner));
    window->resize(place.size() - frame);
    window->move(place.topLeft());
}

} // namespace kit
