// The variant dialog (fill, accept, cancel, the lock, the Enter chain, the
// conversion failure) and the assignment, error and about dialogs.

#include "testsupport.h"

#include "menupaths.h"
#include "numericedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>

using namespace kestrum;
using namespace kestrum::testing;

namespace {


// Collects the texts in index order, so a whole variant can be compared in one step.
QStringList fieldTexts(const VariantDialog *var)
{
    QStringList texts;
    for (int i = 0; i < VariantDialog::kFields; ++i)
        texts << var->field(i)->text();
    return texts;
}

// Shows the dialog without blocking, so keys and focus can be tested.
void showActive(QWidget *dialog)
{
    dialog->show();
    dialog->activateWindow();
    // Key and focus checks need an active window. On failure the macro leaves only this helper,
    // and the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Shows one of the program's dialogs the way the main window does, but
// without blocking: the variant dialog, which the program runs modally, too.
QWidget *showByName(Bench &bench, const QString &name)
{
    // The assignment and the about box open through their menu actions, the other two directly. A
    // name that matches none of the three comparisons ends at the about box, so a misspelt name in
    // a data row would test the wrong window.
    QWidget *window = nullptr;
    if (name == QLatin1String("TFormVar")) {
        window = bench.windows.variant();
        window->show();
    } else if (name == QLatin1String("TFormNastrRZ")) {
        window = bench.windows.settings();
        bench.windows.settings()->showPanel(1, 1);
    } else if (name == QLatin1String("TFormZadan")) {
        window = bench.windows.assignment();
        bench.child<QAction>(QStringLiteral("MenuWorkZadan"))->trigger();
    } else {
        window = bench.windows.about();
        bench.child<QAction>(QStringLiteral("MenuHelpAbout"))->trigger();
    }
    window->activateWindow();
    // QVERIFY cannot be used here, since on failure it returns without a value; a warning is
    // logged and the window is handed back all the same.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s never became active", qPrintable(name));
    return window;
}

} // namespace

// Each test builds its own Bench, so neither ring data nor dialog state carries over from one to
// the next. Dialogs are reached through bench.windows and driven by clicks, keys and mouse moves.
// Where focus or a hover colour may arrive only through the event loop, the checks use
// QTRY_COMPARE, which retries until a timeout.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test. The default locale holds for the whole process, so the decimal
    // comma of texts such as "10,5" also applies to the settings panel tests that main() starts
    // afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void variantButtonsFillTheFields_data();
    void variantButtonsFillTheFields();
    void downVariantComesUpAndFillsAgain();
    void firstEmptyFieldIsReportedAndFocused();
    void acceptStoresTheDataAndOpensEveryBreaker();
    void lockSurvivesCancel();
    void acceptAgainReopensClosedBreakers();
    void enterWalksTheFieldsAndStopsInT2();
    void textThatIsNoNumberChangesNothing_data();
    void textThatIsNoNumberChangesNothing();
    void variantHoverColours();

    void assignmentRevealsTheVariantOnlyThroughItsButton();
    void assignmentNamesRealMenuItems();
    void assignmentHoverColours();
    void errorDialogShowsTheLastFieldName();
    void aboutHoverAndOk();

    void keysInEachDialog_data();
    void keysInEachDialog();
};

void DialogsTest::variantButtonsFillTheFields_data()
{
    // The texts follow the field order Unom, Xs, L1, L2, L3, I1, T1, I2, T2. T1 stands before I2:
    // in row 0, "1,5" is T1 and "0,036" is I2. They are compared as text, so "2,0" does not equal
    // "2".
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("0") << 0 << QStringList{"10,5", "1,2", "25", "21", "17", "0,04", "1,5", "0,036", "0,5"};
    QTest::newRow("7") << 7 << QStringList{"10,5", "2,6", "24", "18", "16", "0,06", "0,5", "0,025", "1,0"};
    QTest::newRow("9") << 9 << QStringList{"35", "2,4", "32", "21", "24", "0,07", "2,0", "0,03", "1,5"};
}

void DialogsTest::variantButtonsFillTheFields()
{
    QFETCH(int, variant);
    QFETCH(QStringList, texts);
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    // Navy marks the buttons before any choice. After the first one the chosen button is red and
    // the others are black.
    for (int n = 0; n < VariantDialog::kVariants; ++n)
        QCOMPARE(var->variantButton(n)->captionColor(), palette::navy);
    var->variantButton(variant)->click();
    QCOMPARE(fieldTexts(var), texts);
    for (int n = 0; n < VariantDialog::kVariants; ++n) {
        QCOMPARE(var->variantButton(n)->captionColor(), n == variant ? palette::red : palette::black);
        QCOMPARE(var->variantButton(n)->isLatched(), n == variant);
    }
    QCOMPARE(bench.mainWindow.trainer().state().Unom, 0.0); // nothing stored before the accept
}

void DialogsTest::downVariantComesUpAndFillsAgain()
{
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    // The first click latches button 4. The second raises it again, yet must put "6,3" back over
    // the edited "99" and leave the caption red, so a raised button does not mean that no variant
    // is chosen.
    var->variantButton(4)->click();
    var->field(0)->setText(QStringLiteral("99"));
    var->variantButton(4)->click();
    QVERIFY(!var->variantButton(4)->isLatched());
    QCOMPARE(var->field(0)->text(), QStringLiteral("6,3"));
    QCOMPARE(var->variantButton(4)->captionColor(), palette::red);
}

void DialogsTest::firstEmptyFieldIsReportedAndFocused()
{
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    showActive(var);
    var->variantClicked(0);
    // Two gaps show that one accept reports only the first in field order: index 1 now, and index
    // 3 once index 1 is filled.
    var->field(1)->clear(); // Xs
    var->field(3)->clear(); // L2

    QStringList reported;
    auto report = [&](QWidget *) { reported << bench.windows.inputError()->fieldName(); };
    // Has to exist before the click, because the modal error dialog holds the click until it is
    // answered. The callback notes the field name while the dialog is up.
    ModalAnswerer answerer(report);
    var->acceptButton()->click();
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QTRY_COMPARE(var->focusWidget(), static_cast<QWidget *>(var->field(1)));

    var->field(1)->setText(QStringLiteral("1,2"));
    var->acceptButton()->click();
    QTRY_COMPARE(var->focusWidget(), static_cast<QWidget *>(var->field(3)));

    QCOMPARE(reported, (QStringList{"Сопротивление системы", "Длина линии W2"}));
    // A refused accept leaves the dialog as it was: open, with the variants on offer and the
    // fields editable.
    QVERIFY(var->isVisible());
    QVERIFY(var->variantColumn()->isEnabled());
    QVERIFY(!var->field(0)->isReadOnly());
    QVERIFY(bench.child(QStringLiteral("PanelKZ"))->isHidden());
    var->hide();
}

void DialogsTest::acceptStoresTheDataAndOpensEveryBreaker()
{
    Bench bench;
    bench.windows.assignment()->understoodClicked();
    VariantDialog *var = bench.windows.variant();
    var->show();
    var->variantClicked(0);
    var->acceptButton()->click();

    const RingState &ring = bench.mainWindow.trainer().state();
    // The comma texts have become numbers: "0,036" in field 7 is now I2 = 0.036.
    QCOMPARE(ring.Unom, 10.5);
    QCOMPARE(ring.Xs, 1.2);
    QCOMPARE(ring.L1, 25.0);
    QCOMPARE(ring.L2, 21.0);
    QCOMPARE(ring.L3, 17.0);
    QCOMPARE(ring.I1, 0.04);
    QCOMPARE(ring.I2, 0.036);
    QCOMPARE(ring.T1, 1.5);
    QCOMPARE(ring.T2, 0.5);
    QVERIFY(!var->isVisible());
    // Accepted data are locked: the variant column is disabled and each field is read-only.
    QVERIFY(!var->variantColumn()->isEnabled());
    for (int i = 0; i < VariantDialog::kFields; ++i)
        QVERIFY(var->field(i)->isReadOnly());
    // Breakers count from 1, in QClosed as in the widget names. After an accept each one is open,
    // with its panel enabled, its "o" button latched and its captions aqua.
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!ring.QClosed[n]);
        QVERIFY(bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
        QVERIFY(bench.button(QStringLiteral("Q%1o").arg(n))->isLatched());
        QCOMPARE(textColor(bench.child(QStringLiteral("A%1").arg(n))), palette::aqua);
        QCOMPARE(textColor(bench.child(QStringLiteral("A%1T").arg(n))), palette::aqua);
        QCOMPARE(bench.ammeter(n), QStringLiteral("0")); // captions are not changed
    }
    QVERIFY(!bench.child(QStringLiteral("PanelKZ"))->isHidden());
    // Accepting reveals the settings commands, but the save command stays hidden.
    for (const char *name : {"MenuWorkNastr", "MenuWorkNastrOpen", "ToolButtonSetupAction"})
        QVERIFY2(bench.child<QAction>(QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(!bench.child<QAction>(QStringLiteral("MenuWorkNastrSave"))->isVisible());
}

void DialogsTest::lockSurvivesCancel()
{
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    showActive(var);
    var->variantClicked(0);
    var->acceptButton()->click();
    bench.click(QStringLiteral("Q1v"));
    // A copy rather than a reference, so the comparison after the cancel can show a change. Q1 has
    // just been closed, which gives QClosed an entry that a reset would lose.
    const RingState before = bench.mainWindow.trainer().state();

    showActive(var);
    // The typed "7" must not get in: the field is locked and keeps the accepted "25".
    QTest::keyClicks(var->field(2), QStringLiteral("7"));
    QCOMPARE(var->field(2)->text(), QStringLiteral("25"));
    var->cancelButton()->click();

    QVERIFY(!var->isVisible());
    // Cancel resets the form but not the ring. The nine fields are empty, the variant buttons are
    // up and black and the column is enabled again, while QClosed and Unom keep their values. The
    // breaker panels are disabled and their captions turn silver.
    QVERIFY(var->variantColumn()->isEnabled());
    QCOMPARE(fieldTexts(var), QStringList(VariantDialog::kFields, QString()));
    for (int n = 0; n < VariantDialog::kVariants; ++n) {
        QVERIFY(!var->variantButton(n)->isLatched());
        QCOMPARE(var->variantButton(n)->captionColor(), palette::black);
    }
    QCOMPARE(bench.mainWindow.trainer().state().QClosed, before.QClosed);
    QCOMPARE(bench.mainWindow.trainer().state().Unom, before.Unom);
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
        QVERIFY(!bench.button(QStringLiteral("Q%1v").arg(n))->isLatched());
        QVERIFY(!bench.button(QStringLiteral("Q%1o").arg(n))->isLatched());
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SL%1o").arg(n))->color(), palette::silver);
        QCOMPARE(bench.child<Indicator>(QStringLiteral("Q%1").arg(n))->color(), palette::silver);
        QCOMPARE(textColor(bench.child(QStringLiteral("A%1").arg(n))), palette::silver);
    }
    // The "В" lamp of the closed breaker is left as it was.
    QCOMPARE(bench.child<Indicator>(QStringLiteral("SL1v"))->color(), palette::lime);
    QVERIFY(!bench.child(QStringLiteral("PanelKZ"))->isHidden());

    // The fields stay read-only: only the variant buttons fill them.
    showActive(var);
    QTest::keyClicks(var->field(0), QStringLiteral("10"));
    QCOMPARE(var->field(0)->text(), QString());
    var->variantClicked(2);
    QCOMPARE(var->field(0)->text(), QStringLiteral("35"));
    var->hide();
}

void DialogsTest::acceptAgainReopensClosedBreakers()
{
    Bench bench;
    bench.acceptVariant(0);
    bench.closeAll();
    bench.windows.variant()->acceptButton()->click(); // reopened: the accepted values, column locked
    // The second accept opens all eight again. The "o" lamps turn red while the "v" lamps keep the
    // lime they got on closing, so both show a colour at once.
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!bench.mainWindow.trainer().state().QClosed[n]);
        QVERIFY(bench.button(QStringLiteral("Q%1o").arg(n))->isLatched());
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SL%1o").arg(n))->color(), palette::red);
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SL%1v").arg(n))->color(), palette::lime);
    }
}

void DialogsTest::enterWalksTheFieldsAndStopsInT2()
{
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    showActive(var);
    var->field(0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(var->field(0)));
    // Eight presses lead from field 0 to field 8. Each key goes to the widget that has the focus
    // at that moment, so a broken link shows up at its own step.
    for (int i = 1; i < VariantDialog::kFields; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(var->field(i)));
    }
    // A ninth press stays in T2, the last field, and does not wrap round to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(var->field(8)));
    // The field drops "a" and "." and keeps "1,5": here only the comma serves as decimal
    // separator.
    QTest::keyClicks(var->field(8), QStringLiteral("1a.,5"));
    QCOMPARE(var->field(8)->text(), QStringLiteral("1,5"));
    var->hide();
}

void DialogsTest::textThatIsNoNumberChangesNothing_data()
{
    // Each row spoils one field of variant 0 with text that is made of accepted characters but is
    // no number. The first and the last field are both covered.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("Unom lone comma") << 0 << QStringLiteral(",");
    QTest::newRow("L1 two commas") << 2 << QStringLiteral("1,,2");
    QTest::newRow("I1 two commas alone") << 5 << QStringLiteral(",,");
    QTest::newRow("T2 lone comma") << 8 << QStringLiteral(",");
}

void DialogsTest::textThatIsNoNumberChangesNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    showActive(var);
    var->variantClicked(0);
    const QString good = var->field(field)->text();
    var->field(field)->setText(text); // the filter lets such commas through
    // The focus starts on field 0, so in the rows for other fields the failed accept has to move
    // it to the bad one.
    var->field(0)->setFocus();
    var->acceptButton()->click();

    QCOMPARE(bench.desktop.conversionErrors, QStringList{text});
    QTRY_COMPARE(var->focusWidget(), static_cast<QWidget *>(var->field(field)));
    QVERIFY(var->isVisible());
    QVERIFY(var->variantColumn()->isEnabled());
    for (int i = 0; i < VariantDialog::kFields; ++i)
        QVERIFY(!var->field(i)->isReadOnly());
    // This stays a reference: the same name is read again after the corrected accept and must then
    // show the new values, where a copy would still hold zeros.
    const RingState &ring = bench.mainWindow.trainer().state();
    // Not even the good values may be stored. With the lone comma in T2, the last field, the eight
    // before it convert, and Unom must still be 0.
    for (double value : {ring.Unom, ring.Xs, ring.L1, ring.L2, ring.L3, ring.I1, ring.I2, ring.T1, ring.T2})
        QCOMPARE(value, 0.0);
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
        QVERIFY(!bench.button(QStringLiteral("Q%1o").arg(n))->isLatched());
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SL%1o").arg(n))->color(), palette::silver);
        QCOMPARE(textColor(bench.child(QStringLiteral("A%1").arg(n))), palette::silver);
    }
    QVERIFY(bench.child(QStringLiteral("PanelKZ"))->isHidden());
    QVERIFY(!bench.child<QAction>(QStringLiteral("MenuWorkNastr"))->isVisible());

    // The student corrects the field by hand and accepts.
    var->field(field)->clear();
    // Typed key by key, so the good text, such as "25" for L1, passes the input filter as a
    // student's typing would. The error count must then stay at one.
    QTest::keyClicks(var->field(field), good);
    var->acceptButton()->click();
    QCOMPARE(bench.desktop.conversionErrors.size(), 1);
    QVERIFY(!var->isVisible());
    QCOMPARE(ring.Unom, 10.5);
    QCOMPARE(ring.L1, 25.0);
    QCOMPARE(ring.I1, 0.04);
    QCOMPARE(ring.T2, 0.5);
    QVERIFY(!var->variantColumn()->isEnabled());
    QVERIFY(bench.button(QStringLiteral("Q1o"))->isLatched());
}

void DialogsTest::variantHoverColours()
{
    Bench bench;
    VariantDialog *var = bench.windows.variant();
    showActive(var);
    QCOMPARE(var->acceptButton()->captionColor(), palette::black);
    // Moving on from accept to cancel leaves accept green; only a move over the dialog's own
    // background turns both captions black again.
    QTest::mouseMove(var->acceptButton(), var->acceptButton()->rect().center());
    QTRY_COMPARE(var->acceptButton()->captionColor(), palette::green);
    QTest::mouseMove(var->cancelButton(), var->cancelButton()->rect().center());
    QTRY_COMPARE(var->cancelButton()->captionColor(), palette::red);
    // The fields and their labels have no hover effect and are not the
    // dialog's background.
    auto *label = var->findChild<QLabel *>(QStringLiteral("Label5"));
    QCOMPARE(label->buddy(), static_cast<QWidget *>(var->field(4)));
    for (QWidget *control : {static_cast<QWidget *>(var->field(4)), static_cast<QWidget *>(label)}) {
        QTest::mouseMove(control, control->rect().center());
        // The second point, one pixel further, gives a move inside the control after the one that
        // enters it.
        QTest::mouseMove(control, control->rect().center() + QPoint(1, 0));
        QCOMPARE(var->acceptButton()->captionColor(), palette::green);
        QCOMPARE(var->cancelButton()->captionColor(), palette::red);
    }
    QTest::mouseMove(var, QPoint(300, 335));
    QTRY_COMPARE(var->acceptButton()->captionColor(), palette::black);
    QCOMPARE(var->cancelButton()->captionColor(), palette::black);
    var->hide();
}

void DialogsTest::assignmentRevealsTheVariantOnlyThroughItsButton()
{
    Bench bench;
    AssignmentDialog *zadan = bench.windows.assignment();
    bench.child<QAction>(QStringLiteral("MenuWorkZadan"))->trigger();
    QVERIFY(zadan->isVisible());
    QCOMPARE(zadan->windowTitle(), QStringLiteral("Задание на работу"));
    // Closing this way must leave the variant commands hidden. The second round opens the dialog
    // from the tool bar and reveals them through the button.
    zadan->close(); // the close box
    QVERIFY(!bench.child<QAction>(QStringLiteral("MenuWorkVar"))->isVisible());
    QVERIFY(!bench.child<QAction>(QStringLiteral("ToolButtonVariantAction"))->isVisible());

    bench.child<QAction>(QStringLiteral("ToolButtonZadanAction"))->trigger();
    zadan->understoodButton()->click();
    QVERIFY(!zadan->isVisible());
    QVERIFY(bench.child<QAction>(QStringLiteral("MenuWorkVar"))->isVisible());
    QVERIFY(bench.child<QAction>(QStringLiteral("ToolButtonVariantAction"))->isVisible());

    const QString page = zadan->page()->text();
    for (const char *step : {"Выбрать вариант задания", "K1, K2 … K8", "Определить место установки направленных защит",
                             "Рассчитать и выставить уставки защит", "выведена из работы", "в виде отчёта"})
        QVERIFY2(page.contains(QString::fromUtf8(step)), step);
}

void DialogsTest::assignmentNamesRealMenuItems()
{
    Bench bench;
    // The dialog is not shown in this test, so the page's text must be readable before its first
    // layout. The paths are expected in reading order and then looked up in the real menu bar, so
    // a menu item renamed without the assignment text fails here.
    const QStringList paths = common::testing::menuPathsIn(bench.windows.assignment()->page()->text());
    QCOMPARE(paths, (QStringList{"Работа → Вариант", "Работа → Новая настройка", "Help → Справка",
                                 "Отчёт → Новый"}));
    for (const QString &path : paths)
        QVERIFY2(common::testing::menuBarHas(*bench.mainWindow.menuBar(), path), qPrintable(path));
}

void DialogsTest::assignmentHoverColours()
{
    Bench bench;
    AssignmentDialog *zadan = bench.windows.assignment();
    FlatButton *button = zadan->understoodButton();
    showActive(zadan);
    QCOMPARE(button->captionColor(), palette::grey);
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(button->captionColor(), palette::red);
    // The page and the bare background reset the caption by separate routes, eventFilter() and
    // mouseMoveEvent(), so each gets its own check from red to silver.
    QTest::mouseMove(zadan->page(), QPoint(100, 100));
    QTRY_COMPARE(button->captionColor(), palette::silver);
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(button->captionColor(), palette::red);
    // This point is bare dialog: below the page, which ends at y = 415, and left of the button,
    // which starts at x = 610.
    QTest::mouseMove(zadan, QPoint(20, 440));
    QTRY_COMPARE(button->captionColor(), palette::silver);
    zadan->hide();
}

void DialogsTest::errorDialogShowsTheLastFieldName()
{
    Bench bench;
    InputErrorDialog *fault = bench.windows.inputError();
    QCOMPARE(fault->windowTitle(), QStringLiteral("Сообщение об ошибке"));
    QCOMPARE(fault->fieldName(), QString());
    bool wasModal = false;
    // reportEmpty() returns only after the dialog has closed, so whether it was modal has to be
    // noted in the callback, which also presses "OK" to let the call return.
    ModalAnswerer answerer([&](QWidget *modal) {
        wasModal = modal == fault && fault->isModal();
        fault->okButton()->click();
    });
    fault->reportEmpty(QStringLiteral("Длина линии W3"));
    QVERIFY(wasModal);
    QVERIFY(!fault->isVisible());
    // The name outlives the closing, so it can be read after the dialog is gone from the screen.
    QCOMPARE(fault->fieldName(), QStringLiteral("Длина линии W3"));
    QCOMPARE(fault->findChild<QLabel *>(QStringLiteral("StaticText2"))->text(), QStringLiteral("Не заполнено поле"));
}

void DialogsTest::aboutHoverAndOk()
{
    Bench bench;
    AboutDialog *about = bench.windows.about();
    bench.child<QAction>(QStringLiteral("MenuHelpAbout"))->trigger();
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    FlatButton *ok = about->okButton();
    QTest::mouseMove(ok, ok->rect().center());
    QTRY_COMPARE(ok->captionColor(), palette::red);
    QVERIFY(ok->captionBold());
    // This point is bare background: right of the picture, which ends at x = 155, and above the
    // frames, which start at y = 10.
    QTest::mouseMove(about, QPoint(160, 5));
    QTRY_COMPARE(ok->captionColor(), palette::black);
    QVERIFY(!ok->captionBold());
    ok->click();
    QVERIFY(!about->isVisible());
}

void DialogsTest::keysInEachDialog_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toWindow"); // else where the keyboard is once shown
    QTest::addColumn<bool>("staysOpen");
    // A numeric field keeps Escape to itself; the dialog closes on it.
    QTest::newRow("variant: Escape in the field") << "TFormVar" << int(Qt::Key_Escape) << false << true;
    QTest::newRow("settings: Escape in the field") << "TFormNastrRZ" << int(Qt::Key_Escape) << false << true;
    // Four rows for each of four windows make 18 with the two above. A key sent to the window
    // itself passes by a field's own handling; one sent to the focused widget meets that first.
    for (const char *window : {"TFormVar", "TFormNastrRZ", "TFormZadan", "TFormAbout"}) {
        QTest::addRow("%s: Escape", window) << window << int(Qt::Key_Escape) << true << false;
        QTest::addRow("%s: Enter", window) << window << int(Qt::Key_Return) << true << true;
        QTest::addRow("%s: Enter where the keyboard is", window) << window << int(Qt::Key_Return) << false << true;
        QTest::addRow("%s: keypad Enter where the keyboard is", window)
            << window << int(Qt::Key_Enter) << false << true;
    }
}

// Escape and Enter in each dialog: Escape closes it unless a field keeps
// the key, and Enter never clicks a button (fields have their own chain).
void DialogsTest::keysInEachDialog()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(bool, toWindow);
    QFETCH(bool, staysOpen);
    Bench bench;
    QWidget *shown = showByName(bench, window);
    QVERIFY(shown->isVisible());
    // Connected once the dialog is up, so the count holds only clicks that the key press causes.
    int clicks = 0;
    for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, shown, [&clicks] { ++clicks; });
    // If nothing has the focus, the key goes to the window whatever the row says.
    QWidget *keyboard = toWindow || !QApplication::focusWidget() ? shown : QApplication::focusWidget();
    QTest::keyClick(keyboard, Qt::Key(key));
    QCOMPARE(shown->isVisible(), staysOpen);
    QCOMPARE(clicks, 0);
}

int runSettingsPanelTest(QApplication &app, int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A fixed 96 dpi makes point sizes come out at the same pixel size whatever the screen
    // reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int status = 0;
    {
        // The inner block destroys this test object before the settings panel tests begin.
        DialogsTest test;
        // qExec() gives a nonzero value on failure, and the OR keeps it: 2 here and 0 from the
        // next call leave 2. The second set of tests runs even if this one fails.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runSettingsPanelTest(app, argc, argv);
    return status;
}

#include "dialogs_test.moc"
