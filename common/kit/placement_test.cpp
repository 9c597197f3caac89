#include "kit/placement.h"

#include <QScreen>
#include <QTest>

namespace {

QString text(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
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
            return QRect(QPoint((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2), main);
        };
        const QSize directional(760, 600), differential(608, 430);
        const QSize wide(1920, 1080), tall(1280, 1024), small(1024, 768);

        // Room beside the trainer where it stands: a narrowed companion.
        QTest::newRow("1920x1080 directional journal")
            << wide << centred(wide, directional) << journal << journalSmallest << QRect(1348, 240, 572, 450) << QPoint(580, 240);
        QTest::newRow("1920x1080 differential journal")
            << wide << centred(wide, differential) << journal << journalSmallest << QRect(1272, 325, 648, 450) << QPoint(656, 325);
        QTest::newRow("1920x1080 differential check")
            << wide << centred(wide, differential) << check << checkSmallest << QRect(1272, 325, 648, 650) << QPoint(656, 325);
        QTest::newRow("1280x1024 differential at the right edge: room at its left")
            << tall << QRect(672, 297, 608, 430) << journal << journalSmallest << QRect(0, 297, 664, 450) << QPoint(672, 297);
        // The trainer moves left just far enough.
        QTest::newRow("1920x1080 directional check")
            << wide << centred(wide, directional) << check << checkSmallest << QRect(932, 240, 988, 650) << QPoint(164, 240);
        QTest::newRow("1280x1024 directional journal")
            << tall << centred(tall, directional) << journal << journalSmallest << QRect(768, 212, 512, 450) << QPoint(0, 212);
        QTest::newRow("1280x1024 differential journal")
            << tall << centred(tall, differential) << journal << journalSmallest << QRect(616, 297, 664, 450) << QPoint(0, 297);
        QTest::newRow("1280x1024 differential check")
            << tall << centred(tall, differential) << check << checkSmallest << QRect(616, 297, 664, 650) << QPoint(0, 297);
        // No room beside it anywhere: the trainer goes to a side of the
        // screen and the companion takes the larger free strip.
        QTest::newRow("1280x1024 directional check below")
            << tall << centred(tall, directional) << check << checkSmallest << QRect(260, 608, 988, 416) << QPoint(260, 0);
        QTest::newRow("1024x768 directional journal below")
            << small << centred(small, directional) << journal << journalSmallest << QRect(132, 600, 728, 168) << QPoint(132, 0);
        QTest::newRow("1024x768 differential journal below")
            << small << centred(small, differential) << journal << journalSmallest << QRect(208, 438, 728, 330) << QPoint(208, 0);
        QTest::newRow("1024x768 directional check right")
            << small << centred(small, directional) << check << checkSmallest << QRect(760, 84, 264, 650) << QPoint(0, 84);
        QTest::newRow("1024x768 differential check below")
            << small << centred(small, differential) << check << checkSmallest << QRect(36, 438, 988, 330) << QPoint(208, 0);
    }
    void companionNeverLiesOverTheMainWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, main);
        QFETCH(QSize, companion);
        QFETCH(QSize, smallest);
        QFETCH(QRect, expected);
        QFETCH(QPoint, mainMovedTo);

        const QRect available(QPoint(0, 0), screen);
        const kit::Arrangement a = kit::besideMain({companion, smallest}, main, available);
        const QRect movedMain(a.mainTopLeft, main.size());
        QVERIFY2(available.contains(a.companion), qPrintable(text(a.companion)));
        QVERIFY2(available.contains(movedMain), qPrintable(text(movedMain)));
        QVERIFY2(!a.companion.intersects(movedMain), qPrintable(text(a.companion) + " / " + text(movedMain)));
        QCOMPARE(a.companion, expected);
        QCOMPARE(a.mainTopLeft, mainMovedTo);
    }

    void aRealWindowAndItsOwnerEndApart()
    {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget main;
        main.setGeometry(room.center().x() - 250, room.center().y() - 200, 500, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QWidget companion;
        companion.setMinimumSize(100, 100);
        companion.resize(room.width() - 100, 300);
        kit::placeBeside(&companion, &main, QSize(400, 200));
        companion.show();
        QVERIFY(QTest::qWaitForWindowExposed(&companion));
        QVERIFY2(room.contains(companion.frameGeometry()), qPrintable(text(companion.frameGeometry())));
        QVERIFY2(room.contains(main.frameGeometry()), qPrintable(text(main.frameGeometry())));
        QVERIFY(!companion.frameGeometry().intersects(main.frameGeometry()));
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
