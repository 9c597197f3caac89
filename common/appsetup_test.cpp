// The application set-up: Qt's own texts in Russian, and the overflow
// pictures of menu and tool bars, fetched late, the same as the style's.

#include "appsetup.h"

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>

class AppSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { common::setupApplication(*qApp, QStringLiteral("Проверка")); }

    void qtDialogsSpeakRussian()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }

    void overflowPicturesAreTheStylesOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("side");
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
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);

        const QIcon deferred = style->standardIcon(pixmap, &option);
        const QIcon own = style->baseStyle()->standardIcon(pixmap, &option);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        const QImage expected = own.pixmap(side).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(deferred.pixmap(side).toImage(), expected);
    }
};

QTEST_MAIN(AppSetupTest)
#include "appsetup_test.moc"
