#include "placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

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

// Marks the windows placed beside a main window, which a later one keeps off.
constexpr const char *kCompanionProperty = "kitCompanion";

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

// Where a companion goes while no other window stands beside the main one.
Arrangement besideMainAlone(const Companion &companion, const QRect &mainFrame, const QRect &available)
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

// How much of a rectangle the others cover, 0 to 1 of their own area.
double coveredPart(const QRect &r, const QList<QRect> &others)
{
    qint64 covered = 0, total = 0;
    for (const QRect &o : others) {
        const QRect common = r.intersected(o);
        covered += qint64(common.width()) * common.height();
        total += qint64(o.width()) * o.height();
    }
    return total ? double(covered) / double(total) : 0;
}

bool overlapsAny(const QRect &r, const QList<QRect> &others)
{
    return std::any_of(others.begin(), others.end(), [&](const QRect &o) { return r.intersects(o); });
}

// A place the companion may take, with what makes it good.
struct Candidate {
    Arrangement arrangement;
    bool fits = false;  // at least the companion's minimum
    double shown = 0;   // of what it wants
    double covered = 0; // of the other windows
    int mainMove = 0;   // how far the main window travels
};

// The free rectangles of `available` that no obstacle touches, on the grid
// of the obstacles' edges: few windows make few of them.
QList<QRect> freeRects(const QRect &available, const QList<QRect> &obstacles)
{
    QList<int> xs{available.left(), available.right() + 1};
    QList<int> ys{available.top(), available.bottom() + 1};
    for (const QRect &o : obstacles) {
        xs << std::clamp(o.left(), available.left(), available.right() + 1)
           << std::clamp(o.right() + 1, available.left(), available.right() + 1);
        ys << std::clamp(o.top(), available.top(), available.bottom() + 1)
           << std::clamp(o.bottom() + 1, available.top(), available.bottom() + 1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    QList<QRect> free;
    for (qsizetype l = 0; l < xs.size(); ++l)
        for (qsizetype r = l + 1; r < xs.size(); ++r)
            for (qsizetype t = 0; t < ys.size(); ++t)
                for (qsizetype b = t + 1; b < ys.size(); ++b) {
                    const QRect rect(QPoint(xs[l], ys[t]), QPoint(xs[r] - 1, ys[b] - 1));
                    if (!overlapsAny(rect, obstacles))
                        free << rect;
                }
    return free;
}

// The companion in a free rectangle, as large as it allows and as near the
// main window as it can stand.
QRect within(const QRect &free, QSize wanted, const QRect &main)
{
    const QSize size = free.size().boundedTo(wanted);
    const auto near = [](int mainStart, int mainEnd, int freeStart, int freeEnd, int length) {
        if (freeStart > mainEnd)
            return freeStart;
        if (freeEnd < mainStart)
            return freeEnd + 1 - length;
        return std::clamp(mainStart, freeStart, freeEnd + 1 - length);
    };
    return {QPoint(near(main.left(), main.right(), free.left(), free.right(), size.width()),
                   near(main.top(), main.bottom(), free.top(), free.bottom(), size.height())),
            size};
}

// Better: a place of at least the minimum, then one showing more, then one
// moving the main window less.
bool preferred(const Candidate &a, const Candidate &b)
{
    if (a.fits != b.fits)
        return a.fits;
    if (a.shown != b.shown)
        return a.shown > b.shown;
    return a.mainMove < b.mainMove;
}

} // namespace

Arrangement besideMain(const Companion &companion, const QRect &mainFrame, const QRect &available,
                       const QList<QRect> &others)
{
    const Arrangement alone = besideMainAlone(companion, mainFrame, available);
    const QRect aloneMain(alone.mainTopLeft, mainFrame.size());
    if (!overlapsAny(alone.companion, others) && !overlapsAny(aloneMain, others))
        return alone;

    const QSize wanted = companion.size.boundedTo(available.size());
    const QSize minimum = companion.minimum.boundedTo(wanted);
    const auto candidate = [&](const QRect &rect, const QRect &main) {
        Candidate c;
        c.arrangement = {rect, main.topLeft()};
        c.fits = rect.width() >= minimum.width() && rect.height() >= minimum.height();
        c.shown = shownPart(rect.size(), wanted);
        c.covered = coveredPart(rect, others);
        c.mainMove = (main.topLeft() - mainFrame.topLeft()).manhattanLength();
        return c;
    };

    // The main window where it stands, or moved to a side or a corner of the
    // screen, as long as it keeps off the others.
    QList<QRect> mains;
    for (int x : {mainFrame.left(), available.left(), available.right() + 1 - mainFrame.width()})
        for (int y : {mainFrame.top(), available.top(), available.bottom() + 1 - mainFrame.height()}) {
            const QRect main(QPoint(x, y), mainFrame.size());
            if (available.contains(main) && !overlapsAny(main, others) && !mains.contains(main))
                mains << main;
        }
    if (mains.isEmpty())
        mains << mainFrame;

    // What a place that covers some of the others is worth beside a clear
    // one: half of what it shows of the companion, less for what it hides.
    const auto worth = [](const Candidate &c) { return 0.5 * c.shown * (1 - c.covered) * (1 - c.covered); };
    std::optional<Candidate> clear;    // off the others by the gap
    std::optional<Candidate> covering; // worth the most of those that are not
    const auto considerClear = [&](const Candidate &c) {
        if (!c.arrangement.companion.isEmpty() && (!clear || preferred(c, *clear)))
            clear = c;
    };
    const auto considerCovering = [&](const Candidate &c) {
        if (!c.arrangement.companion.isEmpty() && c.covered > 0 && (!covering || worth(c) > worth(*covering)))
            covering = c;
    };
    // The windows keep the gap between them unless no place of the
    // companion's minimum is left with it.
    for (int gap : {kGap, 0}) {
        if (clear && clear->fits)
            break;
        for (const QRect &main : mains) {
            QList<QRect> obstacles{main.adjusted(-gap, -gap, gap, gap)};
            for (const QRect &free : freeRects(available, obstacles))
                considerCovering(candidate(within(free, wanted, main), main));
            for (const QRect &o : others)
                obstacles << o.adjusted(-gap, -gap, gap, gap);
            for (const QRect &free : freeRects(available, obstacles))
                considerClear(candidate(within(free, wanted, main), main));
        }
    }
    if (covering && (!clear || worth(*covering) > clear->shown))
        return covering->arrangement;
    return clear ? clear->arrangement : alone;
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
    // The other companions open now, where the student has them.
    QList<QRect> others;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->property(kCompanionProperty).toBool() && w->isVisible() && !w->isMinimized() &&
            w->screen() == screen)
            others << w->frameGeometry();
    window->setProperty(kCompanionProperty, true);
    const Arrangement place = besideMain({window->size() + frame, minimum + frame}, owner->frameGeometry(),
                                         screen->availableGeometry(), others);
    if (place.mainTopLeft != owner->frameGeometry().topLeft())
        owner->move(place.mainTopLeft);
    window->resize(place.companion.size() - frame);
    window->move(place.companion.topLeft());
}

} // namespace kit
