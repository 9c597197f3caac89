/*
 * Checks where a companion window and its main window end up. Two data-driven tests call
 * besideMain() with plain rectangles, so they cover screens of any size without opening a window:
 * first with no other window open, then with one companion already in place. Each row gives the
 * exact result expected, and the test body also checks the rules behind it: both windows on the
 * screen, neither over the other. The last test opens real widgets and goes through placeBeside(),
 * where frames and the set of open companions come from Qt.
 */
#include "kit/placement.h"

#include <QScreen>
#include <QTest>

namespace {

// Gives a rectangle as "1348,240 572x450" for the failure messages.
QString text(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test of the same name less "_data" and runs that once per
    // row. The values of a row must follow the order and the types of the columns.
    void companionNeverLiesOverTheMainWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("companion");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QPoint>("mainMovedTo");

        const QSize journal(728, 450), journalSmallest(480, 240);
        const QSize check(988, 650), checkSmallest(640, 300);
        // The trainers' main windows centred on the screen, as they start.
        const auto centred = [](QSize screen, QSize main) {
            // Whole-number division, as in (1920 - 760) / 2 = 580 and (1080 - 600) / 2 = 240 for
            // the first row.
            return QRect(QPoint((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2), main);
        };
        const QSize directional(760, 600), differential(608, 430);
        const QSize wide(1920, 1080), tall(1280, 1024), small(1024, 768);

        // Room beside the trainer where it stands: a narrowed companion.
        QTest::newRow("1920x1080 directional journal")
            << wide << centred(wide, directional) << journal << journalSmallest << QRect(1348, 240, 572, 450) << QPoint(580, 240);
        // The main window ends at x 1263, so after the gap of 8 the strip from 1272 to 1919 is 648
        // wide: less than the 728 wanted, more than the minimum of 480.
        QTest::newRow("1920x1080 differential journal")
            << wide << centred(wide, differential) << journal << journalSmallest << QRect(1272, 325, 648, 450) << QPoint(656, 325);
        // The same 648 pixels just pass the check's minimum width of 640, so the main window
        // stays.
        QTest::newRow("1920x1080 differential check")
            << wide << centred(wide, differential) << check << checkSmallest << QRect(1272, 325, 648, 650) << QPoint(656, 325);
        // Nothing is free on the right; on the left 672 - 8 = 664 pixels are, and the companion
        // fills them from x 0.
        QTest::newRow("1280x1024 differential at the right edge: room at its left")
            << tall << QRect(672, 297, 608, 430) << journal << journalSmallest << QRect(0, 297, 664, 450) << QPoint(672, 297);
        // The trainer moves left just far enough.
        QTest::newRow("1920x1080 directional check")
            << wide << centred(wide, directional) << check << checkSmallest << QRect(932, 240, 988, 650) << QPoint(164, 240);
        // Only 252 pixels are free on either side. With the main window at the left edge, 1280 -
        // 760 - 8 = 512 are, which is enough for 480.
        QTest::newRow("1280x1024 directional journal")
            << tall << centred(tall, directional) << journal << journalSmallest << QRect(768, 212, 512, 450) << QPoint(0, 212);
        QTest::newRow("1280x1024 differential journal")
            << tall << centred(tall, differential) << journal << journalSmallest << QRect(616, 297, 664, 450) << QPoint(0, 297);
        // 1280 - 608 - 8 = 664 still reaches 640. The top stays at 297 because a height of 650
        // fits from there down.
        QTest::newRow("1280x1024 differential check")
            << tall << centred(tall, differential) << check << checkSmallest << QRect(616, 297, 664, 650) << QPoint(0, 297);
        // No room beside it anywhere: the trainer goes to a side of the
        // screen and the companion takes the larger free strip.
        QTest::newRow("1280x1024 directional check below")
            << tall << centred(tall, directional) << check << checkSmallest << QRect(260, 608, 988, 416) << QPoint(260, 0);
        // Neither strip reaches the minimum, so the larger shown part decides: 168 / 450 = 0.373
        // below against 264 / 728 = 0.363 on the right. The gap is dropped because the strip is
        // too small even without it.
        QTest::newRow("1024x768 directional journal below")
            << small << centred(small, directional) << journal << journalSmallest << QRect(132, 600, 728, 168) << QPoint(132, 0);
        // The strip below has 768 - 430 = 338 pixels, or 330 after the gap, and meets the minimum
        // height of 240. The 416 pixels on the right miss the minimum width.
        QTest::newRow("1024x768 differential journal below")
            << small << centred(small, differential) << journal << journalSmallest << QRect(208, 438, 728, 330) << QPoint(208, 0);
        // Again neither strip fits, but here the right one shows more: 264 / 988 = 0.267 against
        // 168 / 650 = 0.258.
        QTest::newRow("1024x768 directional check right")
            << small << centred(small, directional) << check << checkSmallest << QRect(760, 84, 264, 650) << QPoint(0, 84);
        // The left edge cannot stay at the main window's 208, as 208 + 988 passes the screen's
        // edge; it is held to 1024 - 988 = 36.
        QTest::newRow("1024x768 differential check below")
            << small << centred(small, differential) << check << checkSmallest << QRect(36, 438, 988, 330) << QPoint(208, 0);
    }
    void companionNeverLiesOverTheMainWindow()
    {
        // QFETCH finds a column by the variable's name, so the names here must match those in
        // addColumn().
        QFETCH(QSize, screen);
        QFETCH(QRect, main);
        QFETCH(QSize, companion);
        QFETCH(QSize, smallest);
        QFETCH(QRect, expected);
        QFETCH(QPoint, mainMovedTo);

        const QRect available(QPoint(0, 0), screen);
        // With no other windows given, besideMain() returns its first arrangement and weighs no
        // alternatives.
        const kit::Arrangement a = kit::besideMain({companion, smallest}, main, available);
        const QRect movedMain(a.mainTopLeft, main.size());
        // The general rules come before the exact values, so a failure names the broken rule and
        // shows the rectangles.
        QVERIFY2(available.contains(a.companion), qPrintable(text(a.companion)));
        QVERIFY2(available.contains(movedMain), qPrintable(text(movedMain)));
        QVERIFY2(!a.companion.intersects(movedMain), qPrintable(text(a.companion) + " / " + text(movedMain)));
        QCOMPARE(a.companion, expected);
        QCOMPARE(a.mainTopLeft, mainMovedTo);
    }

    // The second companion opens while the first stands where the first
    // placement (or the student) left it.
    void aSecondCompanionKeepsOffTheFirst_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QSize>("companion");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QPoint>("mainMovedTo");
        // Whether the companion is expected to overlap the first one; true only where no clear
        // place exists.
        QTest::addColumn<bool>("covers");

        const QSize journal(728, 450), journalSmallest(480, 240);
        const QSize check(988, 650), checkSmallest(640, 300);
        const QSize directional(760, 600), differential(608, 430);
        const QSize wide(1920, 1080), tall(1280, 1024), small(1024, 768);

        // The first companion where besideMain() put it (the rows above). The
        // trainer moves to the screen's top or corner to widen a strip, never
        // onto the first.
        QTest::newRow("1024x768 directional: journal below, check beside the trainer moved to the corner")
            << small << QRect(QPoint(132, 0), directional) << QRect(132, 600, 728, 168) << check << checkSmallest
            << QRect(760, 0, 264, 600) << QPoint(0, 0) << false;
        // With the main window at the top, 768 - 600 = 168 pixels are free below it. Moving it to
        // the bottom would free as much above for the same travel of 84; the top is tried first
        // and a tie keeps it.
        QTest::newRow("1024x768 directional: check right, journal below the trainer moved up")
            << small << QRect(QPoint(0, 84), directional) << QRect(760, 84, 264, 650) << journal << journalSmallest
            << QRect(0, 600, 728, 168) << QPoint(0, 0) << false;
        // The companion ends at y 437 and the first begins at 438. They touch without
        // intersecting, since the gap is given up when no place of the minimum size is left with
        // it.
        QTest::newRow("1024x768 differential: journal below, check beside the trainer moved to the corner")
            << small << QRect(QPoint(208, 0), differential) << QRect(208, 438, 728, 330) << check << checkSmallest
            << QRect(608, 0, 416, 438) << QPoint(0, 0) << false;
        QTest::newRow("1024x768 differential: check below, journal beside the trainer moved to the corner")
            << small << QRect(QPoint(208, 0), differential) << QRect(36, 438, 988, 330) << journal << journalSmallest
            << QRect(608, 0, 416, 438) << QPoint(0, 0) << false;
        // The first ends at y 661, so with the gap the free strip begins at 670 and is 1024 - 670
        // = 354 high, above the minimum of 300.
        QTest::newRow("1280x1024 directional: journal right, check below both")
            << tall << QRect(QPoint(0, 212), directional) << QRect(768, 212, 512, 450) << check << checkSmallest
            << QRect(0, 670, 988, 354) << QPoint(0, 0) << false;
        // The first, with its gap, leaves x 0 to 1339 free, so the left edge is held to 1340 - 988
        // = 352. Under the raised main window 1080 - 608 = 472 pixels remain.
        QTest::newRow("1920x1080 directional: journal right, check below the trainer")
            << wide << QRect(QPoint(580, 240), directional) << QRect(1348, 240, 572, 450) << check << checkSmallest
            << QRect(352, 608, 988, 472) << QPoint(580, 0) << false;
        // The journal holds the room beside the trainer: the check goes below
        // it, larger than it could stand on its left.
        QTest::newRow("1920x1080 differential: journal right, check below the trainer")
            << wide << QRect(QPoint(656, 325), differential) << QRect(1272, 325, 648, 450) << check << checkSmallest
            << QRect(276, 438, 988, 642) << QPoint(656, 0) << false;
        // The windows' real frames: the check, stacked below the journal,
        // would hide it all.
        QTest::newRow("1024x768 differential, framed: journal below, check left of the trainer moved to the corner")
            << small << QRect(208, 0, 612, 408) << QRect(208, 416, 724, 352) << QSize(984, 624) << QSize(644, 304)
            << QRect(0, 0, 412, 416) << QPoint(412, 0) << false;
        // The student stretched the journal along the screen's bottom.
        QTest::newRow("1024x768 directional: a journal the student stretched along the bottom")
            << small << QRect(QPoint(0, 0), directional) << QRect(0, 608, 1024, 160) << check << checkSmallest
            << QRect(760, 0, 264, 608) << QPoint(0, 0) << false;
        // The student maximised the journal: no place covers none of it.
        QTest::newRow("1280x1024 differential: a maximised journal is covered the least")
            << tall << QRect(QPoint(336, 297), differential) << QRect(0, 0, 1280, 1024) << check << checkSmallest
            << QRect(292, 0, 988, 297) << QPoint(336, 297) << true;
    }
    void aSecondCompanionKeepsOffTheFirst()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, main);
        QFETCH(QRect, first);
        QFETCH(QSize, companion);
        QFETCH(QSize, smallest);
        QFETCH(QRect, expected);
        QFETCH(QPoint, mainMovedTo);
        QFETCH(bool, covers);

        const QRect available(QPoint(0, 0), screen);
        const kit::Arrangement a = kit::besideMain({companion, smallest}, main, available, {first});
        const QRect movedMain(a.mainTopLeft, main.size());
        const QString where = text(a.companion) + " / main " + text(movedMain) + " / first " + text(first);
        QVERIFY2(available.contains(a.companion), qPrintable(where));
        QVERIFY2(available.contains(movedMain), qPrintable(where));
        QVERIFY2(!a.companion.intersects(movedMain), qPrintable(where));
        // Compared for equality, so the row that expects an overlap fails if there is none.
        QCOMPARE(a.companion.intersects(first), covers);
        // A main window lying wholly inside the first cannot keep off it, so this rule is left out
        // for the maximised row.
        if (!first.contains(main))
            QVERIFY2(!movedMain.intersects(first), qPrintable(where));
        // The exact values also pin how ties are settled. In the framed row both top corners leave
        // 412 by 416, and the main window takes the right one because it is 204 pixels away, not
        // 208.
        QCOMPARE(a.companion, expected);
        QCOMPARE(a.mainTopLeft, mainMovedTo);
    }

    void aRealWindowAndItsOwnerEndApart()
    {
        // The screen is whatever the test runs on, so this test checks the rules only and no fixed
        // coordinates.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget main;
        main.setGeometry(room.center().x() - 250, room.center().y() - 200, 500, 400);
        main.show();
        // The owner has to be on the screen first: placeBeside() takes its frame's size as the
        // companion's too.
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QWidget companion;
        // Kept below the minimum passed to placeBeside(), because resize() never makes a widget
        // smaller than its own minimum size.
        companion.setMinimumSize(100, 100);
        // Wider than what a 500-pixel main window leaves beside it on any screen, so the companion
        // cannot stand there at the width it asks for.
        companion.resize(room.width() - 100, 300);
        kit::placeBeside(&companion, &main, QSize(400, 200));
        companion.show();
        QVERIFY(QTest::qWaitForWindowExposed(&companion));
        QVERIFY2(room.contains(companion.frameGeometry()), qPrintable(text(companion.frameGeometry())));
        QVERIFY2(room.contains(main.frameGeometry()), qPrintable(text(main.frameGeometry())));
        QVERIFY(!companion.frameGeometry().intersects(main.frameGeometry()));

        // A second one keeps off both.
        QWidget second;
        second.setMinimumSize(100, 100);
        second.resize(200, 150);
        // The first companion must be visible by now: placeBeside() keeps off only those windows
        // that it has marked before and that are shown.
        kit::placeBeside(&second, &main, QSize(150, 100));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        const QString where = text(second.frameGeometry()) + " / " + text(companion.frameGeometry()) + " / " +
                              text(main.frameGeometry());
        QVERIFY2(room.contains(second.frameGeometry()), qPrintable(where));
        QVERIFY2(!second.frameGeometry().intersects(main.frameGeometry()), qPrintable(where));
        QVERIFY2(!second.frameGeometry().intersects(companion.frameGeometry()), qPrintable(where));
        // Placing the second window may move the main one again, so the first pair is checked once
        // more.
        QVERIFY2(!main.frameGeometry().intersects(companion.frameGeometry()), qPrintable(where));
    }
};

// The application object this macro makes is needed before any QWidget. The .moc include follows
// the class because Q_OBJECT stands in a .cpp file.
QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
