// What the trainers do to appear sooner, without changing what appears: a
// window made when first needed, and painted icons drawn once per size.

#include "kit/lazywindow.h"
#include "kit/paintedicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace {

// A small picture with antialiased edges, so that every size differs.
void drawRing(QPainter &p)
{
    p.setPen(QPen(Qt::darkBlue, 3));
    p.setBrush(QColor(0xA6, 0xCA, 0xF0));
    p.drawEllipse(QRectF(4, 4, 24, 24));
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void windowIsMadeOnFirstRequestOnly()
    {
        QWidget owner;
        int made = 0;
        kit::LazyWindow<QWidget> lazy([&] {
            ++made;
            auto *window = new QWidget(&owner, Qt::Dialog);
            window->setObjectName(QStringLiteral("dialog"));
            return window;
        });
        QList<QWidget *> joined;
        lazy.whenMade([&](QWidget *window) { joined << window; });

        QCOMPARE(lazy.ifMade(), nullptr);
        QCOMPARE(made, 0);
        QCOMPARE(owner.findChild<QWidget *>(QStringLiteral("dialog")), nullptr);

        QWidget *first = lazy.get();
        QCOMPARE(lazy.get(), first);
        QCOMPARE(lazy.ifMade(), first);
        QCOMPARE(made, 1);
        QCOMPARE(joined, QList<QWidget *>{first});
        QCOMPARE(first->parentWidget(), &owner);
        QVERIFY(!first->isVisible());

        // Joining after it is made joins at once, and only once.
        lazy.whenMade([&](QWidget *window) { joined << window; });
        lazy.get();
        QCOMPARE(joined, (QList<QWidget *>{first, first}));
    }

    void iconIsPaintedOncePerSizeAndMode_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        // The sizes the X11 window icon is asked for, and a tool button's.
        QTest::newRow("16 normal") << QSize(16, 16) << QIcon::Normal;
        QTest::newRow("128 normal") << QSize(128, 128) << QIcon::Normal;
        QTest::newRow("24 disabled") << QSize(24, 24) << QIcon::Disabled;
        QTest::newRow("32 x 21 normal") << QSize(32, 21) << QIcon::Normal;
    }

    void iconIsPaintedOncePerSizeAndMode()
    {
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        int drawn = 0;
        const QIcon icon = kit::paintedIcon(
            [&drawn](QPainter &p) {
                ++drawn;
                drawRing(p);
            },
            32);
        const QImage first = icon.pixmap(size, 1.0, mode).toImage();
        QCOMPARE(drawn, 1);
        // Asked again, through a copy too (the application and each window
        // hold copies of the window icon): nothing is painted again.
        const QIcon copy = icon;
        const QImage again = copy.pixmap(size, 1.0, mode).toImage();
        QCOMPARE(drawn, 1);
        QCOMPARE(again, first);
        // The same pixels as an icon that paints afresh.
        const QIcon fresh = kit::paintedIcon(drawRing, 32);
        QCOMPARE(fresh.pixmap(size, 1.0, mode).toImage(), first);
        QCOMPARE(first.size(), size);

        // Another size or mode is painted for itself.
        icon.pixmap(size * 2, 1.0, mode);
        icon.pixmap(size, 1.0, mode == QIcon::Normal ? QIcon::Disabled : QIcon::Normal);
        QCOMPARE(drawn, 3);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
