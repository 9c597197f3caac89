#include "placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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

// A companion window stands this far from the main window's frame, where
// the screen has room for it.
constexpr int kGap = 8;

// How much of what a companion wants a place `size` gives it, 0 to 1.
double shownPart(QSize size, QSize wanted)
{
    if (size.isEmpty() || wanted.isEmpty())
        return 0;
    return std::min(1.0, double(size.width()) / wanted.width()) * std::min(1.0, double(size.height()) / wanted.height());
}

} // namespace

Arrangement besideMain(const Companion &companion, const QRect &mainFrame, const QRect &available)
{
    const QSize wanted = companion.size.boundedTo(available.size());
    const QSize minimum = companion.minimum.boundedTo(wanted);
    const int height = wanted.height();
    const auto topFor = [&](const QRect &main) {
        return std::clamp(main.top(), available.top(), std::max(available.top(), available.bottom() - height + 1));
    };

    const int roomRight = available.right() - (mainFrame.right() + kGap);
    if (roomRight >= minimum.width())
        return {QRect(mainFrame.right() + 1 + kGap, topFor(mainFrame), std::min(wanted.width(), roomRight), height),
                mainFrame.topLeft()};
    const int roomLeft = mainFrame.left() - kGap - available.left();
    if (roomLeft >= minimum.width()) {
        const int width = std::min(wanted.width(), roomLeft);
        return {QRect(mainFrame.left() - kGap - width, topFor(mainFrame), width, height), mainFrame.topLeft()};
    }

    // The main window moves left only as far as the companion needs.
    const int roomBeside = available.width() - mainFrame.width() - kGap;
    if (roomBeside >= minimum.width()) {
        const int width = std::min(wanted.width(), roomBeside);
        QRect main = mainFrame;
        main.moveRight(available.right() - width - kGap);
        return {QRect(main.right() + 1 + kGap, topFor(main), width, height), main.topLeft()};
    }

    // A small screen: the strip right of the main window, full height, or
    // the one below it, full width; the gap goes where there is no room.
    const auto strip = [](int room, int least) { return std::max(0, room >= least + kGap ? room - kGap : room); };
    const QSize right(strip(available.width() - mainFrame.width(), minimum.width()), available.height());
    const QSize below(available.width(), strip(available.height() - mainFrame.height(), minimum.height()));
    const auto fits = [&](QSize room) { return room.width() >= minimum.width() && room.height() >= minimum.height(); };
    const auto better = [&](QSize a, QSize b) {
        if (fits(a) != fits(b))
            return fits(a);
        return shownPart(a.boundedTo(wanted), wanted) >= shownPart(b.boundedTo(wanted), wanted);
    };
    if (better(right, below)) {
        const QRect main(QPoint(available.left(), mainFrame.top()), mainFrame.size());
        const QSize size = right.boundedTo(wanted);
        return {QRect(QPoint(available.right() + 1 - size.width(), topFor(main)), size), main.topLeft()};
    }
    const QRect main(QPoint(mainFrame.left(), available.top()), mainFrame.size());
    const QSize size = below.boundedTo(wanted);
    const int left = std::clamp(main.left(), available.left(), available.right() + 1 - size.width());
    return {QRect(QPoint(left, available.bottom() + 1 - size.height()), size), main.topLeft()};
}

void placeBeside(QWidget *window, QWidget *owner, QSize minimum)
{
    if (!owner)
        return;
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    // Before its first show a window has no frame yet; it will get the same
    // frame as its owner.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const Arrangement place = besideMain({window->size() + frame, minimum + frame}, owner->frameGeometry(),
                                         screen->availableGeometry());
    if (place.mainTopLeft != owner->frameGeometry().topLeft())
        owner->move(place.mainTopLeft);
    window->resize(place.companion.size() - frame);
    window->move(place.companion.topLeft());
}

} // namespace kit
