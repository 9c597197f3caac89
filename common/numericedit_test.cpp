/*
 * Drives a NumericEdit with synthetic key events and compares the resulting text, focus and
 * signals. The filter and editing tests send keys straight to a field that is never shown, while
 * the two Enter tests need an active window because they look at the focus. The last test leaves
 * the widget aside and checks number conversion and its error text.
 */
#include "conversion.h"
#include "numericedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using common::NumericEdit;

class NumericEditTest : public QObject {
    Q_OBJECT
private slots:
    void keyFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("digits and comma") << "10,5" << "10,5";
        // The period is dropped, not turned into a comma, so the digits on either side close up.
        QTest::newRow("period swallowed") << "1.5" << "15";
        QTest::newRow("letters swallowed") << "a1b" << "1";
        QTest::newRow("minus swallowed") << "-3" << "3";
        QTest::newRow("blank swallowed") << "4 2" << "42";
        QTest::newRow("cyrillic swallowed") << "бю7" << "7";
        // clang-format on
    }
    void keyFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        NumericEdit edit;
        // Typed as text so that non-Latin letters reach the field too.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(edit.text(), expected);
    }

    void backspaceAndNavigationWork()
    {
        NumericEdit edit;
        QTest::keyClicks(&edit, "123");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("12"));
        // Home puts the cursor before the 1, so the 9 lands in front. The cursor then stands
        // between 9 and 1, and Delete takes the 1 out of 912.
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClicks(&edit, "9");
        QCOMPARE(edit.text(), QStringLiteral("912"));
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("92"));
    }

    void pasteByKeyboardIsSwallowed()
    {
        NumericEdit edit;
        edit.setText("1");
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
        edit.deselect();
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("1"));
    }

    void enterMovesAlongTheChain()
    {
        QWidget window;
        auto *first = new NumericEdit(&window);
        auto *second = new NumericEdit(&window);
        first->setEnterNext(second);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks have to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QSignalSpy spy(first, &NumericEdit::enterPressed);
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QTRY_VERIFY(second->hasFocus());
        QCOMPARE(first->text(), QString());
    }

    void enterWithoutChainIsSwallowed()
    {
        QWidget window;
        auto *edit = new NumericEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->setText("5");
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(edit->text(), QStringLiteral("5"));
        QVERIFY(edit->hasFocus());
    }

    // admits() judges one character at a time, so a lone or doubled comma can be typed and is
    // refused only at conversion.
    void conversionErrorQuotesTheText()
    {
        QCOMPARE(common::conversionErrorText(","), QStringLiteral("\",\" не является числом"));
        // A failed conversion yields -1 here, so the comparison fails instead of reading an empty
        // optional.
        QCOMPARE(common::toNumber("0,45").value_or(-1), 0.45);
        QVERIFY(!common::toNumber(",,").has_value());
    }
};

QTEST_MAIN(NumericEditTest)
#include "numericedit_test.moc"
