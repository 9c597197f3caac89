// The application set-up: Qt's own texts in Russian, and the overflow
// pictures of menu and tool bars, fetched late, the same as the style's.

#include "appsetup.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

// The slots share one application, so the style, locale and translators set in initTestCase hold
// for each of them.
class AppSetupTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once, before the first test. It is the only call of setupApplication here,
    // as that must happen once per QApplication.
    void initTestCase() { common::setupApplication(*qApp, QStringLiteral("Проверка")); }

    void qtDialogsSpeakRussian()
    {
        // With neither catalogue loaded, translate would hand back its source text, "Cancel".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        // A default-made QLocale takes the locale given to QLocale::setDefault, hence the decimal
        // comma.
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }

    void overflowPicturesAreTheStylesOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("side");
        // Two directions by two sides by two pictures make eight rows.
        for (const bool rtl : {false, true})
            for (const int side : {16, 32}) {
                const char *direction = rtl ? "right to left" : "left to right";
                QTest::addRow("horizontal, %s, %d px", direction, side)
                    << int(QStyle::SP_ToolBarHorizontalExtensionButton) << rtl << side;
                QTest::addRow("vertical, %s, %d px", direction, side)
                    << int(QStyle::SP_ToolBarVerticalExtensionButton) << rtl << side;
            }
    }
    void overflowPicturesAreTheStylesOwn()
    {
        QFETCH(int, which);
        QFETCH(bool, rightToLeft);
        QFETCH(int, side);
        // The cast reaches baseStyle(), which goes round the override that defers the two overflow
        // pictures.
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);

        // The option must travel with the icon: the base style is asked only at the first
        // measuring below, and a lost direction would show in the right-to-left rows.
        const QIcon deferred = style->standardIcon(pixmap, &option);
        const QIcon own = style->baseStyle()->standardIcon(pixmap, &option);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        const QImage expected = own.pixmap(side).toImage();
        // Two null images compare equal, so without this check the comparison below could pass
        // with no picture at all.
        QVERIFY(!expected.isNull());
        QCOMPARE(deferred.pixmap(side).toImage(), expected);
    }

    // The main window is made native before the program's icon is given, and
    // is not shown by it; it and every window without an icon of its own
    // show the program's icon.
    void applicationIconComesAfterTheMainWindowIsMade()
    {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        const QIcon icon(red);
        QWidget mainWindow;
        QWidget dialog(&mainWindow, Qt::Dialog);
        common::setApplicationIcon(mainWindow, icon);
        // Qt sets this attribute once the native window exists; winId() makes it without showing
        // the widget.
        QVERIFY(mainWindow.testAttribute(Qt::WA_WState_Created));
        QVERIFY(mainWindow.windowHandle());
        QVERIFY(!mainWindow.isVisible());
        // Copies of a QIcon share its data and so its cache key; an equal key means the same icon,
        // not a lookalike.
        QCOMPARE(QApplication::windowIcon().cacheKey(), icon.cacheKey());
        for (const QWidget *window : {&mainWindow, &dialog})
            QCOMPARE(window->windowIcon().pixmap(16).toImage(), red.toImage());
        QCOMPARE(mainWindow.windowHandle()->icon().pixmap(16).toImage(), red.toImage());
    }
};

QTEST_MAIN(AppSetupTest)
#include "appsetup_test.moc"
