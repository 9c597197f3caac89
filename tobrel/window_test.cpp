/*
 * Drives the calculator window through mouse clicks, key presses and direct calls, and compares
 * what its controls then show. init() builds a fresh window with its three dialogs for each test
 * and each data row, so no test depends on another's input. Controls are looked up by design name
 * or caption, and enter() is the common path: pick a kind, then type its values in field order.
 * The ready step follows, and slot() reads the outcome. Where a modal dialog is expected, a
 * ModalAnswerer is set up first and describe() records what it saw.
 */
#include "appsetup.h"
#include "calculatorwindow.h"
#include "dialogs.h"
#include "kit/testkit.h"
#include "numericedit.h"
#include "numtext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace tobrel;

namespace {

// What a modal window showed: its design name, title and message.
struct Seen {
    QString objectName;
    QString title;
    QString text;
};

// Copies the strings out while the dialog is still up, since the Seen is compared after it has
// closed. A message box gives its own text; another dialog gives that of the first QLabel found in
// it, and with no label the text stays empty.
Seen describe(QWidget *modal)
{
    Seen seen{modal->objectName(), modal->windowTitle(), {}};
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        seen.text = box->text();
    else if (auto *label = modal->findChild<QLabel *>())
        seen.text = label->text();
    return seen;
}

// A result slot's controls under their design names.
struct Slot {
    QLabel *caption;
    QLineEdit *value;
    QLabel *unit;
};

// Each row lists caption, value and unit, the order in which Slot's members are initialised; row n
// is slot n.
const std::array<std::array<const char *, 3>, 3> kSlotNames{{
    {"LblSopr1", "Xrez", "Label2"},
    {"LblSoprM", "Edit2", "Label3"},
    {"LblSoprL", "Edit3", "Label4"},
}};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    CalculatorWindow *w = nullptr;
    AboutDialog *about = nullptr;
    PurposeDialog *purpose = nullptr;
    InputErrorDialog *error = nullptr;

    // A control of the main window by its design name.
    template <typename T = QWidget>
    T *control(const char *name) const
    {
        return kit::testing::control<T>(w, QString::fromLatin1(name));
    }
    QToolButton *button(const char *name) const { return control<QToolButton>(name); }
    QLineEdit *field(const char *name) const { return control<QLineEdit>(name); }
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    Slot slot(int n) const
    {
        const auto &names = kSlotNames[static_cast<size_t>(n)];
        return {label(names[0]), field(names[1]), label(names[2])};
    }
    QString slotText(int n) const { return slot(n).value->text(); }
    // The order of this list is the order in which enter() types, so inputs[1] goes to EditSnom
    // and inputs[2] to EditXd.
    QList<QLineEdit *> edits() const
    {
        return {field("EditUb"), field("EditSnom"), field("EditXd"), field("EditX2"), field("EditUk")};
    }
    QList<QLabel *> fieldLabels() const
    {
        return {label("LblUb"), label("LblSnom"), label("LblXd"), label("LblX2"), label("LblUkCN")};
    }

    // Looks by visible text, so a test also fails when a caption changes. Gives null when nothing
    // matches; only startsChoosing() tests for that, the others rely on captions it has checked.
    QToolButton *kindButton(const QString &caption)
    {
        for (auto *b : control("PanelZadan")->findChildren<QToolButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    // Key clicks pass through the field's own key handling, which setText() would skip. The old
    // text is cleared first, so an empty text just leaves the field empty.
    void type(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Chooses an element kind and types the values into its fields in order.
    void enter(QToolButton *kind, const QStringList &inputs)
    {
        QTest::mouseClick(kind, Qt::LeftButton);
        const QList<QLineEdit *> fields = edits();
        for (int f = 0; f < inputs.size(); ++f)
            type(fields[f], inputs[f]);
    }

private slots:
    void initTestCase()
    {
        common::setupApplication(*qApp, "Калькулятор параметров схем замещения");
    }

    void init()
    {
        w = new CalculatorWindow;
        w->show();
        about = new AboutDialog(w);
        purpose = new PurposeDialog(w);
        error = new InputErrorDialog(w);
        w->setDialogs(about, purpose, error);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup()
    {
        delete w;
    }

    void startsChoosing()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Калькулятор параметров схем замещения"));
        const QStringList captions{"Генератор", "Система 1", "Система 2", "Трансформатор двухобм.",
                                   "Трансформатор трехобм.", "Линия", "Реактор", "Сдвоенный реактор"};
        // The first button is at 36 and each next one 26 lower, so the eighth is expected at 218.
        int top = 36;
        for (const QString &caption : captions) {
            QToolButton *b = kindButton(caption);
            QVERIFY2(b, qPrintable(caption));
            QVERIFY(b->isVisible());
            QCOMPARE(b->geometry(), QRect(0, top, 209, 25));
            top += 26;
        }
        QVERIFY(label("Label1")->isVisible());
        QCOMPARE(label("Label1")->text(), QStringLiteral("Оборудование"));
        QVERIFY(control("PanelRez")->isVisible());
        QVERIFY(button("SpeedButton2")->isVisible());
        QVERIFY(!button("BtnOther")->isVisible());
        QVERIFY(!button("BtnReady")->isVisible());
        for (int n = 0; n < 3; ++n) {
            QVERIFY(!slot(n).caption->isVisible());
            QVERIFY(!slot(n).value->isVisible());
            QVERIFY(!slot(n).unit->isVisible());
        }
        for (auto *edit : control("PanelDate")->findChildren<common::NumericEdit *>())
            QVERIFY(!edit->isVisible());
        QCOMPARE(label("LblUb")->text(), QStringLiteral("Базисное напряжение, кВ"));
        QCOMPARE(w->menuBar()->actions().first()->text(), QStringLiteral("Справка"));
    }

    // The number of labels in a row is also the number of fields expected: system 1 has two, so
    // the first two fields must show and the other three stay hidden. The generator's voltage
    // caption differs from the others by the missing space after the comma.
    void chooseShowsTheKindsFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels");
        // clang-format off
        QTest::newRow("generator") << "Генератор"
            << QStringList{"Базисное напряжение,кВ", "Номинальная мощность,МВА", "Сверхпереходное сопр.,о.е.",
                           "Сопротивление обр.посл,о.е."};
        QTest::newRow("system 1") << "Система 1"
            << QStringList{"Базисное напряжение, кВ", "Мощность к.з.,МВА"};
        QTest::newRow("three-winding") << "Трансформатор трехобм."
            << QStringList{"Базисное напряжение, кВ", "Номинальная мощность,МВА", "Напряжение к.з. ВН-СН, %",
                           "Напряжение к.з. ВН-НН, %", "Напряжение к.з. СН-НН, %"};
        QTest::newRow("double reactor") << "Сдвоенный реактор"
            << QStringList{"Базисное напряжение, кВ", "Cреднее напряжение,кВ", " Индуктивное сопр. рассеяния,%",
                           "Коэффициент связи"};
        // clang-format on
    }
    void chooseShowsTheKindsFields()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        QToolButton *chosen = kindButton(caption);
        QTest::mouseClick(chosen, Qt::LeftButton);
        QCOMPARE(chosen->palette().color(QPalette::ButtonText), kit::palette::blue);
        for (auto *b : control("PanelZadan")->findChildren<QToolButton *>())
            if (b != chosen && b != button("BtnOther"))
                QVERIFY2(!b->isVisible(), qPrintable(b->text()));
        QVERIFY(button("BtnOther")->isVisible());
        QVERIFY(button("BtnReady")->isVisible());
        const QList<QLabel *> all = fieldLabels();
        const QList<QLineEdit *> fields = edits();
        for (int f = 0; f < all.size(); ++f) {
            const bool shown = f < labels.size();
            QCOMPARE(all[f]->isVisible(), shown);
            QCOMPARE(fields[f]->isVisible(), shown);
            if (shown)
                QCOMPARE(all[f]->text(), labels[f]);
        }
    }

    // The two captions differ only in the space after the comma. System 1 first shows the one with
    // the space, and after the generator has been chosen once it shows the one without.
    void baseVoltageCaptionChangesOnceForGood()
    {
        QTest::mouseClick(button("BtnSystem"), Qt::LeftButton);
        QCOMPARE(label("LblUb")->text(), QStringLiteral("Базисное напряжение, кВ"));
        QTest::mouseClick(button("BtnOther"), Qt::LeftButton);
        QTest::mouseClick(button("BtnGen"), Qt::LeftButton);
        QVERIFY(field("EditUb")->hasFocus() || QApplication::focusWidget() == field("EditUb"));
        QTest::mouseClick(button("BtnOther"), Qt::LeftButton);
        QTest::mouseClick(button("BtnSystem"), Qt::LeftButton);
        QCOMPARE(label("LblUb")->text(), QStringLiteral("Базисное напряжение,кВ"));
    }

    // No key is pressed here: the 0,4 comes from choosing the line. BtnOther has to empty it, or
    // it could be taken for the next kind's input.
    void lineIsPrefilledAndResetEmptiesIt()
    {
        QTest::mouseClick(button("BtnLine"), Qt::LeftButton);
        QCOMPARE(field("EditX2")->text(), QStringLiteral("0,4"));
        QTest::mouseClick(button("BtnOther"), Qt::LeftButton);
        QCOMPARE(field("EditX2")->text(), QString());
        QTest::mouseClick(button("BtnSystem"), Qt::LeftButton);
        QVERIFY(field("EditUb")->isVisible() && field("EditSnom")->isVisible());
        QVERIFY(!field("EditXd")->isVisible() && !field("EditX2")->isVisible());
        QCOMPARE(field("EditUb")->text(), QString());
        QCOMPARE(field("EditSnom")->text(), QString());
    }

    // Inputs use a decimal comma, results a point, with two decimals and padded on the left to
    // seven characters. The length of values also sets how many slots must be visible.
    void readyFillsTheSlots_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("values");
        // 115 * 115 / 40 = 330.625, and 10.5 % of that is 34.716, which rounds to 34.72.
        QTest::newRow("two-winding") << "Трансформатор двухобм." << QStringList{"115", "40", "10,5"}
                                     << QStringList{"X="} << QStringList{"  34.72"};
        // A winding gets half of two voltages less the third: (10.5 + 17.5 - 6.5) / 2 = 10.75 %,
        // or 35.54 out of 330.625. The middle one comes to (10.5 + 6.5 - 17.5) / 2 = -0.25 %, and
        // this negative is expected as 0.00. The low one is 6.75 %, or 22.32.
        QTest::newRow("three-winding") << "Трансформатор трехобм." << QStringList{"115", "40", "10,5", "17,5", "6,5"}
                                       << QStringList{"Xв=", "Xc=", "Xн="}
                                       << QStringList{"  35.54", "   0.00", "  22.32"};
        QTest::newRow("generator with X2") << "Генератор" << QStringList{"115", "40", "0,21", "0,25"}
                                           << QStringList{"X=", "X2="} << QStringList{"  69.43", "  82.66"};
        // Both voltages are 10.5, so their ratio changes nothing: the first value is -0.5 * 0.2 =
        // -0.10 and the others are (1 + 0.5) * 0.2 = 0.30. Here a negative result is kept, unlike
        // that of the middle winding above.
        QTest::newRow("double reactor") << "Сдвоенный реактор" << QStringList{"10,5", "10,5", "0,2", "0,5"}
                                        << QStringList{"X=", "X=", "X="}
                                        << QStringList{"  -0.10", "   0.30", "   0.30"};
        // -0.5 * 0.0001 = -0.00005 would print as -0.00 with plain rounding to two decimals.
        QTest::newRow("double reactor, results rounding to zero: no sign")
            << "Сдвоенный реактор" << QStringList{"10,5", "10,5", "0,0001", "0,5"} << QStringList{"X=", "X=", "X="}
            << QStringList{"   0.00", "   0.00", "   0.00"};
        // A coupling of 0 makes the first value -0.0 * 0.2, a negative zero that printf-style
        // formatting shows with its minus.
        QTest::newRow("double reactor without coupling: a zero, not a negated one")
            << "Сдвоенный реактор" << QStringList{"10,5", "10,5", "0,2", "0"} << QStringList{"X=", "X=", "X="}
            << QStringList{"   0.00", "   0.20", "   0.20"};
        QTest::newRow("three-winding, high winding rounding to zero: no sign")
            << "Трансформатор трехобм." << QStringList{"1", "1", "1", "1", "2,0001"}
            << QStringList{"Xв=", "Xc=", "Xн="} << QStringList{"   0.00", "   0.01", "   0.01"};
    }
    void readyFillsTheSlots()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, values);
        enter(kindButton(caption), inputs);
        QTest::mouseClick(button("BtnReady"), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            const Slot shown = slot(i);
            const bool used = i < values.size();
            QCOMPARE(shown.value->isVisible(), used);
            QCOMPARE(shown.caption->isVisible(), used);
            QCOMPARE(shown.unit->isVisible(), used);
            if (used) {
                QCOMPARE(shown.caption->text(), captions[i]);
                QCOMPARE(shown.value->text(), values[i]);
                QCOMPARE(shown.unit->text(), QStringLiteral("Ом"));
            }
        }
        QVERIFY(button("BtnOther")->isVisible());
    }

    // Doubling A from 0.21 to 0.42 doubles the first result to 0.42 * 330.625 = 138.86. With B
    // empty the second slot is not recalculated: it still shows 82.66 from the first run.
    void generatorWithoutBLeavesSecondSlotAlone()
    {
        enter(button("BtnGen"), {"115", "40", "0,21", "0,25"});
        w->readyClicked();
        QCOMPARE(slotText(1), QStringLiteral("  82.66"));
        type(field("EditXd"), "0,42");
        field("EditX2")->clear();
        w->readyClicked();
        QCOMPARE(slotText(0), QStringLiteral(" 138.86"));
        QCOMPARE(slotText(1), QStringLiteral("  82.66"));
    }

    // An empty string stands for a field left blank. The rest of each row is filled, so the blank
    // is the sole reason for the dialog.
    void emptyRequiredFieldShowsTheErrorDialogOnly_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("generator without A") << "Генератор" << QStringList{"115", "40", "", "0,25"};
        QTest::newRow("three-winding without B") << "Трансформатор трехобм." << QStringList{"115", "40", "10,5", "", "6,5"};
    }
    void emptyRequiredFieldShowsTheErrorDialogOnly()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, inputs);
        enter(kindButton(caption), inputs);
        Seen watch;
        // Has to exist before readyClicked(), because that call does not return until the dialog
        // is closed.
        kit::testing::ModalAnswerer answerer([&](QWidget *modal) { watch = describe(modal); });
        w->readyClicked();
        QCOMPARE(watch.objectName, QStringLiteral("TForm2"));
        QCOMPARE(watch.title, QStringLiteral("Ошибка ввода данных"));
        QCOMPARE(watch.text, QStringLiteral("Данные не введены!"));
        QCOMPARE(answerer.answered(), 1);
        for (int n = 0; n < 3; ++n)
            QVERIFY(!slot(n).value->isVisible());
    }

    void conversionErrorStopsWhereItIs()
    {
        // A bad B of the generator: slot 1 already shows the new X, slot 2 keeps the old X2.
        enter(button("BtnGen"), {"115", "40", "0,21", "0,25"});
        w->readyClicked();
        type(field("EditXd"), "0,42");
        // The field accepts a lone comma as a key press, so it is left to the conversion to turn
        // it down.
        type(field("EditX2"), ",");
        Seen watch;
        kit::testing::ModalAnswerer answerer([&](QWidget *modal) { watch = describe(modal); });
        w->readyClicked();
        QCOMPARE(watch.text, QStringLiteral("\",\" не является числом"));
        QCOMPARE(slotText(0), QStringLiteral(" 138.86"));
        QCOMPARE(slotText(1), QStringLiteral("  82.66"));

        // A bad required value stops the calculation before any slot is written.
        type(field("EditXd"), "1,,2");
        // Emptied so the next comparison can't pass on the first message.
        watch = {};
        w->readyClicked();
        // The bad comma is still in EditX2, so this message also shows that the required value is
        // converted first.
        QCOMPARE(watch.text, QStringLiteral("\"1,,2\" не является числом"));
        QCOMPARE(slotText(0), QStringLiteral(" 138.86"));
    }

    // System 1 gives the voltage squared over the power: 515 * 515 = 265225 and 9999 * 9999 =
    // 99980001. Both are longer than the usual seven characters, so no padding is left.
    void longResultIsShownWhole_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("value");
        QTest::newRow("nine characters") << QStringList{"515", "1"} << "265225.00";
        QTest::newRow("eleven characters, the most a slot holds") << QStringList{"9999", "1"} << "99980001.00";
    }
    void longResultIsShownWhole()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, value);
        enter(button("BtnSystem"), inputs);
        w->readyClicked();
        QLineEdit *shown = slot(0).value;
        QCOMPARE(shown->text(), value);
        QCOMPARE(shown->toolTip(), value);
        // Whole inside the slot: a line edit keeps two pixels free on either side.
        QVERIFY(shown->fontMetrics().horizontalAdvance(value) <= shown->contentsRect().width() - 4);
        QVERIFY(shown->font().pixelSize() >= ResultField::kSmallestFontPixels);
        QVERIFY(shown->font().bold());

        // A short value afterwards has the slot's own font again.
        type(field("EditUb"), "115");
        type(field("EditSnom"), "2000");
        w->readyClicked();
        QCOMPARE(shown->text(), QStringLiteral("   6.61"));
        QCOMPARE(shown->font().pixelSize(), ResultField::kFontPixels);
        // The field's text is padded to seven characters, while the tooltip holds the bare number.
        // 115 * 115 / 2000 = 6.6125.
        QCOMPARE(shown->toolTip(), QStringLiteral("6.61"));
    }

    // The slot's width in characters is what it holds at its smallest font:
    // that many digits fit, one more does not.
    void resultWidthIsTheSlotsOwn()
    {
        auto *shown = control<ResultField>("Xrez");
        // Ties the declared character count to the real width in pixels; a change of font or
        // geometry that no longer agrees with the count fails here.
        const int characters = common::display::kReactance.characters;
        QVERIFY(shown->holds(QString(characters, u'0')));
        QVERIFY(!shown->holds(QString(characters + 1, u'0')));
    }

    void unshowableResultIsReportedAndChangesNoSlot_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("report");
        // 308 nines come to just under 1e308, still a valid double, but the square is beyond the
        // range and becomes infinite.
        const QString huge(308, u'9');
        QTest::newRow("zero power") << QStringList{"115", "0", "10,5"} << "DivisionByZero";
        // Here the square overflows and the power is zero as well; the report expected is the one
        // about the zero.
        QTest::newRow("huge voltage on zero power") << QStringList{huge, "0", "10,5"} << "DivisionByZero";
        QTest::newRow("huge voltage: overflow") << QStringList{huge, "40", "10,5"} << "ResultTooLarge";
        QTest::newRow("huge voltage and power: no number")
            << QStringList{huge, huge, "10,5"} << "ResultTooLarge";
        // 1000000 squared over 1 is 1e12, a finite number, but with its two decimals it takes 16
        // characters where a slot holds eleven.
        QTest::newRow("longer than the slot") << QStringList{"1000000", "1", "100"} << "ResultTooLarge";
    }
    void unshowableResultIsReportedAndChangesNoSlot()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, report);
        // A good run comes first, so there is an old value, 34.72, that the bad run must leave in
        // place.
        enter(button("BtntTrans"), {"115", "40", "10,5"});
        w->readyClicked();
        const QList<QLineEdit *> fields = edits();
        for (int f = 0; f < inputs.size(); ++f)
            type(fields[f], inputs[f]);
        Seen watch;
        kit::testing::ModalAnswerer answerer([&](QWidget *modal) { watch = describe(modal); });
        w->readyClicked();
        QCOMPARE(watch.objectName, report);
        QCOMPARE(watch.text.startsWith(QStringLiteral("Деление на ноль")), report == QLatin1String("DivisionByZero"));
        QCOMPARE(slotText(0), QStringLiteral("  34.72"));
    }

    void placedInTheMiddleOfTheScreen()
    {
        CalculatorWindow fresh;
        fresh.centreOnScreen();
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        // Centres are compared rather than corners, with the window frame included. One pixel is
        // allowed for the rounding of odd sizes.
        const QPoint offset = fresh.frameGeometry().center() - fresh.screen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    void resetHidesAndEmptiesTheResults()
    {
        // The low winding is (17 + 6.5 - 10.5) / 2 = 6.5 % of 330.625, or 21.49, which proves the
        // third slot was filled before the reset.
        enter(button("BtnTrans3"), {"115", "40", "10,5", "17", "6,5"});
        w->readyClicked();
        QCOMPARE(slotText(2), QStringLiteral("  21.49"));
        QTest::mouseClick(button("BtnOther"), Qt::LeftButton);
        for (int n = 0; n < 3; ++n) {
            QVERIFY(!slot(n).value->isVisible());
            QVERIFY(slot(n).value->text().isEmpty());
            QVERIFY(!slot(n).caption->isVisible());
            QVERIFY(!slot(n).unit->isVisible());
        }
        for (const char *name : {"BtnGen", "BtnSystem", "BtnSystem2", "BtntTrans", "BtnTrans3", "BtnLine",
                                 "BtnReaktor", "BtnReaktor2"}) {
            QToolButton *b = button(name);
            QVERIFY(b->isVisible());
            QCOMPARE(b->palette().color(QPalette::ButtonText), kit::palette::black);
        }
        QVERIFY(!button("BtnReady")->isVisible());
        QVERIFY(!button("BtnOther")->isVisible());
    }

    // The letter and the point are dropped, so 1a.2,5 becomes 12,5. Return changes neither text
    // nor focus, and Backspace then removes the 5, which leaves the comma at the end.
    void fieldsFilterKeysAndSwallowEnter()
    {
        QTest::mouseClick(button("BtnSystem"), Qt::LeftButton);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        field("EditUb")->setFocus();
        QTest::keyClicks(field("EditUb"), "1a.2,5");
        QTest::keyClick(field("EditUb"), Qt::Key_Return);
        QTest::keyClick(field("EditUb"), Qt::Key_Backspace);
        QCOMPARE(field("EditUb")->text(), QStringLiteral("12,"));
        QVERIFY(field("EditUb")->hasFocus());
    }

    // item is the position in the menu; position 1 is the separator, which is why the second entry
    // is at 2.
    void menuOpensPurposeAndAbout_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("purpose") << 0 << "Назначение программы";
        QTest::newRow("about") << 2 << "О программе";
    }
    void menuOpensPurposeAndAbout()
    {
        QFETCH(int, item);
        QFETCH(QString, title);
        QMenu *help = w->menuBar()->actions().first()->menu();
        QVERIFY(help->actions().at(1)->isSeparator());
        Seen watch;
        kit::testing::ModalAnswerer answerer([&](QWidget *modal) { watch = describe(modal); });
        help->actions().at(item)->trigger();
        QCOMPARE(watch.title, title);
        QVERIFY(w->isVisible());
        QVERIFY(!button("BtnOther")->isVisible());
    }

    void purposeDialogClosesWithItsButton()
    {
        purpose->show();
        auto *close = purpose->findChild<QToolButton *>("SpeedButton1");
        QCOMPARE(close->text(), QStringLiteral("Закрыть"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!purpose->isVisible());
    }
};

// Supplies main() with a QApplication. The moc output has to be included below, because a class
// with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
