#include "kit/flatbutton.h"
#include "kit/labels.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using kit::FlatButton;

namespace {

enum class Change { Caption, Bold, Colour, Disabled };

// An edged button on a fixed face, so its pictures can be compared.
struct Edged {
    QWidget host;
    FlatButton *button;

    explicit Edged(const QString &caption)
        : button(new FlatButton(caption, &host, FlatButton::Look::Edged))
    {
        host.resize(160, 40);
        button->setGeometry(4, 4, 150, 30);
        button->setFace(QColor(0xF0, 0xF0, 0xE0));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(13);
        button->setFont(font);
    }

    QImage picture() { return button->grab().toImage(); }

    void apply(Change change)
    {
        switch (change) {
        case Change::Caption: button->setText(QStringLiteral("Защиты настроены")); break;
        case Change::Bold: button->setCaptionBold(true); break;
        case Change::Colour: button->setCaptionColor(Qt::red); break;
        case Change::Disabled: button->setEnabled(false); break;
        }
    }
};

} // namespace

class FlatButtonTest : public QObject {
    Q_OBJECT
private slots:
    // A caption shaped once must follow every change of what it depends on:
    // a button painted before the change looks like one made after it.
    void captionFollowsChanges_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Change>("change");
        QTest::newRow("new caption") << "Сброс" << Change::Caption;
        QTest::newRow("bold face") << "Сброс" << Change::Bold;
        QTest::newRow("caption colour") << "Сброс" << Change::Colour;
        QTest::newRow("embossed when disabled") << "Сброс" << Change::Disabled;
        QTest::newRow("mnemonic caption") << "&Сброс" << Change::Caption;
    }
    void captionFollowsChanges()
    {
        QFETCH(QString, caption);
        QFETCH(Change, change);
        Edged painted(caption);
        const QImage before = painted.picture();
        painted.apply(change);
        const QImage after = painted.picture();

        Edged fresh(caption);
        fresh.apply(change);
        QCOMPARE(after, fresh.picture());
        QVERIFY(after != before);
    }

    // A caption wider than the button is cut at its edges, as drawText cuts it.
    void longCaptionStaysInside()
    {
        Edged edged(QStringLiteral("Очень длинная надпись на кнопке, которая не помещается"));
        const QImage picture = edged.picture();
        Edged empty(QString{});
        const QImage face = empty.picture();
        for (int x : {0, 1, picture.width() - 2, picture.width() - 1})
            QCOMPARE(picture.pixel(x, picture.height() / 2), face.pixel(x, picture.height() / 2));
    }

    // Raised under the pointer, a styled button shows the face it was given,
    // so a light caption stays readable; without one, the style's own.
    void styledFaceUnderThePointer_data()
    {
        QTest::addColumn<bool>("withFace");
        QTest::newRow("own face") << true;
        QTest::newRow("style's face") << false;
    }
    void styledFaceUnderThePointer()
    {
        QFETCH(bool, withFace);
        const QColor teal(0x00, 0x6F, 0x6F);
        QWidget host;
        host.resize(200, 60);
        QPalette background = host.palette();
        background.setColor(QPalette::Window, teal);
        host.setPalette(background);
        host.setAutoFillBackground(true);
        auto *button = new FlatButton(QStringLiteral("Сброс настроек"), &host);
        button->setGeometry(10, 10, 150, 30);
        button->setCaptionColor(Qt::white);
        if (withFace)
            button->setFace(teal);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseMove(button);
        QTRY_VERIFY(button->underMouse());
        const QColor raised = button->grab().toImage().pixelColor(4, 4);
        // The style shades the face a little towards its top.
        const int distance = std::max({std::abs(raised.red() - teal.red()), std::abs(raised.green() - teal.green()),
                                       std::abs(raised.blue() - teal.blue())});
        QVERIFY2(withFace ? distance < 64 : distance > 128, qPrintable(raised.name()));
    }

    // Outside a latch group a flat button is a plain push button: a click
    // runs its handler and leaves it up.
    void aloneItDoesNotLatch()
    {
        QWidget host;
        auto *button = new FlatButton(QStringLiteral("Защиты  настроены"), &host);
        int clicks = 0;
        connect(button, &FlatButton::clicked, &host, [&clicks] { ++clicks; });
        QVERIFY(!button->isCheckable());
        button->click();
        button->click();
        QCOMPARE(clicks, 2);
        QVERIFY(!button->isLatched());
        QVERIFY(!button->isDown());
    }

    // A hidden label holds its rich text but lays it out only once shown,
    // and then shows what a rich label given the text at once shows.
    void richTextLaidOutWhenShown()
    {
        const QString html = QStringLiteral("<p><b>Задание</b> на <span style=\"color:#FF0000\">работу</span></p>");
        QWidget lateHost;
        auto *late = new QLabel(&lateHost);
        late->resize(200, 40);
        kit::setRichTextWhenShown(late, html);
        QCOMPARE(late->text(), html);
        QCOMPARE(late->textFormat(), Qt::PlainText);

        lateHost.show();
        QCOMPARE(late->textFormat(), Qt::RichText);
        QCOMPARE(late->text(), html);

        QWidget directHost;
        auto *direct = new QLabel(&directHost);
        direct->resize(200, 40);
        direct->setTextFormat(Qt::RichText);
        direct->setText(html);
        directHost.show();
        QCOMPARE(late->grab().toImage(), direct->grab().toImage());
    }
};

QTEST_MAIN(FlatButtonTest)
#include "flatbutton_test.moc"
