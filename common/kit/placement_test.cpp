#include "kit/placement.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

enum class Side { Right, Left, Elsewhere };

// A trainer's main window frame centred on a screen, with controls laid out
// as in the trainers: menu titles and tool buttons along the top, a column of
// breaker buttons at the left, a row of buttons with "Закрыть" at the bottom
// right.
struct Trainer {
    QRect frame;
    QList<QRect> controls;
    QRect close;
};

Trainer centredTrainer(QSize screen, QSize main)
{
    Trainer t;
    t.frame = QRect(QPoint((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2), main);
    const QPoint o = t.frame.topLeft();
    for (int i = 0; i < 4; ++i)
        t.controls << QRect(o + QPoint(4 + 60 * i, 22), QSize(56, 20));   // menu titles
    for (int i = 0; i < 6; ++i)
        t.controls << QRect(o + QPoint(4 + 26 * i, 44), QSize(24, 24));   // tool buttons
    for (int i = 0; i < 5; ++i)
        t.controls << QRect(o + QPoint(8, 80 + 36 * i), QSize(40, 28));   // breaker buttons
    t.close = QRect(o + QPoint(main.width() - 80, main.height() - 32), QSize(73, 25));
    t.controls << t.close << t.close.translated(-80, 0) << t.close.translated(-160, 0);
    return t;
}

std::int64_t covered(const QRect &r, const QList<QRect> &controls)
{
    std::int64_t sum = 0;
    for (const QRect &c : controls) {
        const QRect both = r & c;
        if (!both.isEmpty())
            sum += std::int64_t(both.width()) * both.height();
    }
    return sum;
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void companionStandsBesideTheMainWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("main");
        QTest::addColumn<QSize>("companion");
        QTest::addColumn<int>("narrowest");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("width");

        const QSize journal(728, 450);
        const QSize check(988, 650);
        const QSize directional(760, 600), differential(608, 430);
        const auto right = int(Side::Right), elsewhere = int(Side::Elsewhere);
        // 1920 wide: the room right of either trainer (572 and 648) takes a
        // narrowed journal; a check window needs 640 and fits only right of
        // the smaller trainer.
        QTest::newRow("1920x1080 directional journal") << QSize(1920, 1080) << directional << journal << 488 << right << 572;
        QTest::newRow("1920x1080 differential journal") << QSize(1920, 1080) << differential << journal << 488 << right << 648;
        QTest::newRow("1920x1080 directional check") << QSize(1920, 1080) << directional << check << 648 << elsewhere << 988;
        QTest::newRow("1920x1080 differential check") << QSize(1920, 1080) << differential << check << 648 << right << 648;
        // 1280 and 1024 wide: no room beside either trainer.
        QTest::newRow("1280x1024 directional journal") << QSize(1280, 1024) << directional << journal << 488 << elsewhere << 728;
        QTest::newRow("1280x1024 differential journal") << QSize(1280, 1024) << differential << journal << 488 << elsewhere << 728;
        QTest::newRow("1280x1024 differential check") << QSize(1280, 1024) << differential << check << 648 << elsewhere << 988;
        QTest::newRow("1024x768 directional journal") << QSize(1024, 768) << directional << journal << 488 << elsewhere << 728;
        QTest::newRow("1024x768 differential journal") << QSize(1024, 768) << differential << journal << 488 << elsewhere << 728;
        QTest::newRow("1024x768 differential check") << QSize(1024, 768) << differential << check << 648 << elsewhere << 988;
        // A main window pushed to the right edge leaves the room at its left.
        QTest::newRow("1280x1024 main at the right edge") << QSize(1280, 1024) << QSize(-1, -1) << journal << 488
                                                          << int(Side::Left) << 664;
    }
    void companionStandsBesideTheMainWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, main);
        QFETCH(QSize, companion);
        QFETCH(int, narrowest);
        QFETCH(int, side);
        QFETCH(int, width);

        const QRect available(QPoint(0, 0), screen);
        Trainer t = centredTrainer(screen, main.isValid() ? main : QSize(608, 430));
        if (!main.isValid()) {
            const int shift = available.right() - t.frame.right();
            t.frame.translate(shift, 0);
            for (QRect &c : t.controls)
                c.translate(shift, 0);
            t.close.translate(shift, 0);
        }
        const QRect r = kit::besideMain({companion, narrowest}, t.frame, available, t.controls);

        QVERIFY2(available.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QCOMPARE(r.width(), width);
        QCOMPARE(r.height(), std::min(companion.height(), screen.height()));
        switch (Side(side)) {
        case Side::Right:
            QCOMPARE(r.left(), t.frame.right() + 1 + 8);
            QCOMPARE(r.top(), t.frame.top());
            break;
        case Side::Left:
            QCOMPARE(r.right(), t.frame.left() - 1 - 8);
            QCOMPARE(r.top(), t.frame.top());
            break;
        case Side::Elsewhere: {
            // The journal never hides "Закрыть"; no window covers more
            // controls than where the journal used to go: right of the
            // trainer, pushed back onto the screen.
            if (companion.height() < 500)
                QVERIFY(!r.intersects(t.close));
            QRect pushedBack(QPoint(t.frame.right() + 1 + 8, t.frame.top()), companion);
            pushedBack.moveRight(std::min(pushedBack.right(), available.right()));
            pushedBack.moveBottom(std::min(pushedBack.bottom(), available.bottom()));
            pushedBack.moveTopLeft(QPoint(std::max(pushedBack.left(), 0), std::max(pushedBack.top(), 0)));
            QVERIFY(covered(r, t.controls) <= covered(pushedBack, t.controls));
            break;
        }
        }
    }

    void theLeastCoveredSpotWinsWhenEverySpotCoversAControl()
    {
        // A screen no bigger than the companion: it must cover the main
        // window; of the two ends it takes the one with fewer controls.
        const QRect available(0, 0, 800, 600);
        const QRect main(100, 100, 600, 400);
        const QList<QRect> controls{QRect(110, 110, 100, 100), QRect(600, 400, 20, 20)};
        const QRect r = kit::besideMain({QSize(500, 600), 400}, main, available, controls);
        QCOMPARE(r, QRect(300, 0, 500, 600));
    }

    void aRealWindowIsPlacedOffItsOwnersControls()
    {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget main;
        main.setGeometry(room.center().x() - 250, room.center().y() - 200, 500, 400);
        auto *close = new QPushButton(QStringLiteral("Закрыть"), &main);
        close->setGeometry(420, 370, 73, 25);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(kit::controlRects(&main), QList<QRect>{QRect(close->mapToGlobal(QPoint(0, 0)), close->size())});

        QWidget companion;
        companion.resize(room.width() - 100, 300);
        kit::placeBeside(&companion, &main, 200);
        companion.show();
        QVERIFY(room.contains(companion.frameGeometry()));
        QVERIFY(!companion.frameGeometry().intersects(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
