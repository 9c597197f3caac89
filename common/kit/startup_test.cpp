// What the trainers do to appear sooner, without changing what appears: a
// window made when first needed, painted icons drawn once per size, and the
// window icon painted when the program is built.

#include "kit/bakedicon.h"
#include "kit/lazywindow.h"
#include "kit/paintedicon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// A small picture with antialiased edges, so that every size differs.
void drawRing(QPainter &p)
{
    p.setPen(QPen(Qt::darkBlue, 3));
    p.setBrush(QColor(0xA6, 0xCA, 0xF0));
    p.drawEllipse(QRectF(4, 4, 24, 24));
}

// A table of two sides that no drawing would give: every pixel one colour.
constexpr std::uint32_t kBakedGreen = 0xFF00FF00u;
const std::vector<std::uint32_t> green16(16 * 16, kBakedGreen);
const std::vector<std::uint32_t> green128(128 * 128, kBakedGreen);
const kit::BakedPicture greenTable[] = {{16, green16.data()}, {128, green128.data()}};

} // namespace

class StartupTest : public QObject {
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

    void bakedIconServesItsSidesAndPaintsTheRest_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<bool>("baked");
        QTest::newRow("16 normal") << QSize(16, 16) << QIcon::Normal << true;
        QTest::newRow("128 normal") << QSize(128, 128) << QIcon::Normal << true;
        QTest::newRow("32, not baked") << QSize(32, 32) << QIcon::Normal << false;
        QTest::newRow("16 disabled") << QSize(16, 16) << QIcon::Disabled << false;
        QTest::newRow("16 x 21") << QSize(16, 21) << QIcon::Normal << false;
    }

    void bakedIconServesItsSidesAndPaintsTheRest()
    {
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        QFETCH(bool, baked);
        const QIcon live = kit::paintedIcon(drawRing, 32);
        const QIcon icon = kit::bakedIcon(live, greenTable);
        const QImage shown = icon.pixmap(size, 1.0, mode).toImage();
        QCOMPARE(shown.size(), size);
        if (baked) {
            const QImage green = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    QCOMPARE(reinterpret_cast<const std::uint32_t *>(green.constScanLine(y))[x], kBakedGreen);
        } else {
            QCOMPARE(shown, live.pixmap(size, 1.0, mode).toImage());
        }
        // What the window system asks before it asks for pictures: the live
        // icon's answers, so it is asked for the same sizes as before.
        QCOMPARE(icon.availableSizes(mode), live.availableSizes(mode));
        QCOMPARE(icon.actualSize(size, mode), live.actualSize(size, mode));
        QVERIFY(!icon.isNull());
    }

    // The written source holds the live icon's own pixels at every side the
    // window system is handed, under the function named.
    void bakedSourceHoldsTheLivePictures()
    {
        const QIcon live = kit::paintedIcon(drawRing, 32);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("icon.cpp"));
        QString error;
        QVERIFY2(kit::writeBakedIconSource(live, path, QStringLiteral("lab::pictures::baked"), &error),
                 qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString source = QString::fromUtf8(file.readAll());

        QVERIFY(source.contains(QStringLiteral("namespace lab {\nnamespace pictures {")));
        QVERIFY(source.contains(QStringLiteral("std::span<const kit::BakedPicture> baked()")));
        static const QRegularExpression array(QStringLiteral("const std::uint32_t side(\\d+)\\[\\] = \\{([^}]*)\\}"));
        QList<int> sides;
        for (auto match = array.globalMatch(source); match.hasNext();) {
            const auto m = match.next();
            const int side = m.captured(1).toInt();
            sides << side;
            const QImage painted = live.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QStringList values = m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            QCOMPARE(values.size() - 1, side * side); // the last item is the blank after the final comma
            for (int i = 0; i < side * side; ++i) {
                const std::uint32_t expected =
                    reinterpret_cast<const std::uint32_t *>(painted.constScanLine(i / side))[i % side];
                QCOMPARE(values[i].trimmed().chopped(1).toUInt(nullptr, 0), expected);
            }
        }
        QCOMPARE(sides, QList<int>(kit::kWindowIconSides.begin(), kit::kWindowIconSides.end()));
    }

    void bakedSourceReportsAPlaceItCannotWrite()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!kit::writeBakedIconSource(kit::paintedIcon(drawRing, 32), dir.filePath(QStringLiteral("none/icon.cpp")),
                                           QStringLiteral("baked"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none/icon.cpp"))));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
