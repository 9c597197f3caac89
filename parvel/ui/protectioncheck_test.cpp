/*
 * Drives the real windows the way a user would, through menu items, tool buttons and fields, and
 * reads the check's outcome back from its tables. Each test builds its own Bench, accepts a
 * variant and then the settings, opens the check and compares the verdict texts. The tests cover
 * when the check becomes available, how it follows changed settings while open, how it copes with
 * extreme numbers, and that it leaves a running fault sequence alone. Time comes from a virtual
 * clock, so relay delays pass only when a test advances it.
 */
#include "checkwindow.h"
#include "numericedit.h"
#include "trainerwindows.h"
#include "protectioncheck.h"
#include "testsupport.h"
#include "mainwindow.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "assignmentdialog.h"
#include "virtualclock.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>

using namespace parvel;
using namespace parvel::testing;

namespace {

// Members are initialised in the order written: the clock and desktop must exist before the
// windows that use them, and the main window before its actions are looked up. Destruction runs
// the other way, so the windows go first.
struct Bench {
    kit::VirtualClock clock;
    RecordingDesktop desktop;
    TrainerWindows program{desktop, clock};
    MainWindow &w = *program.mainWindow;
    QAction *checkItem = menuItem(w, QStringLiteral("Работа → Проверка защиты"));
    QAction *checkTool = toolButton(w, QStringLiteral("Проверка защиты"));

    // Confirms the assignment, then picks the first variant and accepts it. Settings are entered
    // only after this.
    void acceptVariant()
    {
        menuItem(w, QStringLiteral("Работа → Задание"))->trigger();
        understoodButton(program.assignment())->click();
        toolButton(w, QStringLiteral("Вариант"))->trigger();
        variantButton(program.variant(), 0)->click();
        variantAcceptButton(program.variant())->click();
    }
    // Types both pickups as text, with a decimal comma as in "1,5", and presses accept. It does
    // not check the outcome, so a test can also use it for input that is refused.
    void acceptSettings(const QString &first, const QString &second)
    {
        toolButton(w, QStringLiteral("Настройка"))->trigger();
        field(program.settings(), "Israb1")->setText(first);
        field(program.settings(), "Israb2")->setText(second);
        settingsAcceptButton(program.settings())->click();
    }
    // Column 6 holds the verdict, one per fault, in row order. The check must have been opened
    // first, as its window is used without a null test. The table is looked up on every call, so
    // no pointer is held across a rerun.
    QStringList verdicts() const
    {
        auto *table = w.protectionCheck()->window()->findChild<QTableWidget *>(QStringLiteral("checkCases"));
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 6)->text();
        return texts;
    }
};

} // namespace

// QtTest calls the private slots; a slot ending in _data supplies the rows for the slot of the
// same name.
class ProtectionCheckTest : public QObject {
    Q_OBJECT

private slots:
    void availableOnceTheSettingsAreAccepted()
    {
        Bench b;
        QCOMPARE(b.checkItem->text(), QStringLiteral("Проверка защиты"));
        QVERIFY(!b.checkItem->isEnabled());
        QVERIFY(!b.checkTool->isEnabled());
        b.acceptVariant();
        // A variant alone is not enough: the check also needs accepted settings.
        QVERIFY(!b.checkItem->isEnabled());
        {
            // Lives only for this block, to answer the one message the refused "0" brings up.
            parvel::testing::ModalAnswerer answerer;
            b.acceptSettings(QStringLiteral("1"), QStringLiteral("0")); // refused: "0" is no setting
            QCOMPARE(answerer.answered(), 1);
        }
        QVERIFY(!b.checkItem->isEnabled());
        // A refused acceptance leaves the settings window open, so it is hidden before being
        // opened again.
        b.program.settings()->hide();
        b.acceptSettings(QStringLiteral("1"), QStringLiteral("1,5"));
        QVERIFY(b.checkItem->isEnabled());
        QVERIFY(b.checkTool->isEnabled());
        QCOMPARE(control<QToolBar>(&b.w, QStringLiteral("ToolBar1"))->widgetForAction(b.checkTool)->objectName(), QStringLiteral("ToolButtonCheck"));
    }

    void showsEveryFaultsVerdictAndTheCascadeZone()
    {
        Bench b;
        b.acceptVariant();
        b.acceptSettings(QStringLiteral("1"), QStringLiteral("1,5"));
        b.checkTool->trigger();
        kit::checkui::CheckWindow *window = b.w.protectionCheck()->window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Проверка защиты"));
        QCOMPARE(window->tabs()->count(), 2);
        // Set 2 at 1,5 kA sees only 1,391 kA in a line's middle: K2 and K5
        // too are cleared in cascade.
        QStringList expected(12, QStringLiteral("каскадно"));
        // The last two rows are the faults outside the lines, where staying idle is the right
        // outcome; with the 12 above, the table has 14 rows.
        expected << QStringLiteral("вне зоны (защита не действует — верно)")
                 << QStringLiteral("вне зоны (защита не действует — верно)");
        QCOMPARE(b.verdicts(), expected);
        // The counts must add up to the same 14 rows: 0 + 12 + 2 + 0 + 0.
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("checkCasesNote"))->text(),
                 QStringLiteral("Селективно: 0, каскадно: 12, вне зоны: 2, неселективно: 0, не отключено: 0"));
        QCOMPARE(window->tabs()->tabText(1), QStringLiteral("Зона каскадного действия"));
        auto *zone = window->findChild<QTableWidget *>(QStringLiteral("checkCascadeZone"));
        QVERIFY(zone && zone->rowCount() > 0);
        // Column 0 names the set and column 1 the fault point; one row pairing the second set with
        // K2 is enough.
        bool middleOfLine1 = false;
        for (int row = 0; row < zone->rowCount(); ++row)
            middleOfLine1 = middleOfLine1 || (zone->item(row, 0)->text() == QStringLiteral("2 пк") &&
                                              zone->item(row, 1)->text() == QStringLiteral("K2"));
        QVERIFY(middleOfLine1);
        window->close();
    }

    // Keeps one check window open and alters the settings behind it. The count of uncleared faults
    // goes 0, 12, 0 as the second set is switched out and back in, and each comparison follows the
    // click directly, so the rerun must be finished by the time setChecked returns.
    void runsAgainWhenTheSettingsChangeWhileOpen()
    {
        Bench b;
        b.acceptVariant();
        b.acceptSettings(QStringLiteral("1"), QStringLiteral("1,5"));
        b.checkItem->trigger();
        QCOMPARE(b.verdicts().count(QStringLiteral("не отключено")), 0);

        checkBox(b.program.settings(), "Vkl2K")->setChecked(false); // set 2 out: no line fault is cleared
        QCOMPARE(b.verdicts().count(QStringLiteral("не отключено")), 12);
        checkBox(b.program.settings(), "Vkl2K")->setChecked(true);
        QCOMPARE(b.verdicts().count(QStringLiteral("не отключено")), 0);

        b.acceptSettings(QStringLiteral("1"), QStringLiteral("6")); // set 2 above 5,249 kA
        // Index 4 is the fifth row; with the second set's pickup at 6 kA, above the 5,249 kA
        // available, its fault stays uncleared.
        QCOMPARE(b.verdicts()[4], QStringLiteral("не отключено"));
        b.w.protectionCheck()->window()->close();
    }

    // An acceptance can store the first pickup and then stop at the second. The open check must
    // then show the mixed pair, 6 and 1,5, exactly as if that pair had been accepted in full.
    void followsAnAcceptanceThatStoppedAtTheSecondPickup()
    {
        QStringList expected;
        {
            // Reference run in its own block, so its windows are gone before the second bench is
            // built.
            Bench fresh;
            fresh.acceptVariant();
            fresh.acceptSettings(QStringLiteral("6"), QStringLiteral("1,5"));
            fresh.checkItem->trigger();
            expected = fresh.verdicts();
            fresh.w.protectionCheck()->window()->close();
        }
        Bench b;
        b.acceptVariant();
        b.acceptSettings(QStringLiteral("1"), QStringLiteral("1,5"));
        b.checkItem->trigger();
        // Without this difference the final comparison would pass even if the check never ran
        // again.
        QVERIFY(b.verdicts() != expected);

        // Set 1 above every fault current is stored; the second field does
        // not convert and the acceptance ends there, the old 1,5 kA kept.
        {
            parvel::testing::ModalAnswerer answerer;
            // A lone comma is neither empty nor "0", so it passes the first test of the fields and
            // fails only at conversion, after the first pickup is stored.
            b.acceptSettings(QStringLiteral("6"), QStringLiteral(","));
            QCOMPARE(answerer.answered(), 1);
        }
        QCOMPARE(b.program.settings()->pickup1(), 6.0);
        QCOMPARE(b.program.settings()->pickup2(), 1.5);
        // Retries while events are processed, so the rerun may arrive a little later than the
        // store.
        QTRY_COMPARE(b.verdicts(), expected);
        b.w.protectionCheck()->window()->close();
    }

    // Whatever a pickup field takes, the check's tables end with texts of
    // bounded length.
    void absurdPickupsGiveBoundedTexts_data()
    {
        QTest::addColumn<QString>("typed");
        for (const kit::testing::TypedNumber &number : kit::testing::extremeNumbers())
            QTest::newRow(number.name) << number.text;
    }
    void absurdPickupsGiveBoundedTexts()
    {
        QFETCH(QString, typed);
        Bench b;
        b.acceptVariant();
        b.acceptSettings(typed, typed);
        // Extreme values must still be accepted; otherwise there would be no tables to measure.
        QVERIFY(b.checkItem->isEnabled());
        b.checkItem->trigger();
        kit::checkui::CheckWindow *window = b.w.protectionCheck()->window();
        for (int page = 0; page < window->pageCount(); ++page) {
            // Brings the page to the front so that grab() paints this table with its long texts.
            window->tabs()->setCurrentIndex(page);
            QVERIFY(!window->grab().isNull());
            QTableWidget *table = window->table(page);
            QVERIFY(table && table->rowCount() > 0);
            // No cell may exceed 200 characters; a failure prints only the first 80.
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    QVERIFY2(table->item(r, c)->text().size() <= 200, qPrintable(table->item(r, c)->text().left(80)));
        }
        window->close();
    }

    // Opens the check in the middle of a fault sequence and compares the trainer before and after,
    // then lets the sequence finish.
    void leavesTheLiveTrainerAsItWas()
    {
        Bench b;
        b.acceptVariant();
        b.acceptSettings(QStringLiteral("1"), QStringLiteral("1,5"));
        control<QAbstractButton>(&b.w, QStringLiteral("RBZ"))->click();
        for (const char *name : {"Q1v", "Qv2", "Qv3", "Qv4", "Qv5"})
            control<QAbstractButton>(&b.w, QString::fromLatin1(name))->click();
        control<QAbstractButton>(&b.w, QStringLiteral("K1B"))->click(); // K1: Q1 open at once, Q3 due in 600 ms
        // 100 of the 600 ms have passed, so a switching is still pending when the check runs.
        b.clock.advance(100);
        // Must be a copy: a reference would follow the live state and compare it with itself.
        const ParallelLineState before = b.w.trainer().state();
        const QString tok2 = control<QLabel>(&b.w, QStringLiteral("TOK2"))->text();
        QVERIFY(b.w.trainer().timers().isRunning(2));

        b.checkItem->trigger();

        const ParallelLineState &after = b.w.trainer().state();
        QCOMPARE(after.displays, before.displays);
        QCOMPARE(after.QStatus, before.QStatus);
        QCOMPARE(after.QCommand, before.QCommand);
        QCOMPARE(after.FaultPoint, before.FaultPoint);
        QCOMPARE(after.Iw1, before.Iw1);
        QCOMPARE(after.Iw2, before.Iw2);
        QCOMPARE(control<QLabel>(&b.w, QStringLiteral("TOK2"))->text(), tok2);
        QVERIFY(b.w.trainer().timers().isRunning(2));
        // The interrupted sequence must still run to its end, which clears the fault.
        b.clock.advanceUntilIdle();
        QCOMPARE(b.w.trainer().state().FaultPoint, kNoFault);
        b.w.protectionCheck()->window()->close();
    }
};

// Runs in the window test program, after the main window's own tests.
int runProtectionCheckTest(int argc, char **argv)
{
    // qExec returns 0 when every test passes, so the caller can combine the results of several
    // test classes.
    ProtectionCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "protectioncheck_test.moc"
