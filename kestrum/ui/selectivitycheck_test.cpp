/*
 * Tests the selectivity check from the menu item and tool button through to the window's tables
 * and the grading picture. Each test builds its own Bench, hands settings over through the panel,
 * opens the check and compares the verdict texts in the tables. The tests also cover re-running
 * while the window is open, a hand-over that stops half way, and the live trainer staying
 * untouched by a run.
 */
#include "checkwindow.h"
#include "gradingpicture.h"
#include "selectivitycheck.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <cstring>

using namespace kestrum;
using namespace kestrum::testing;

namespace {

// The worked example's settings with the delays graded round the ring from
// the feeders' t1 = 1,5 s and t2 = 0,5 s (see the model's check tests).
const QStringList kGraded{"2", "0,5", "1", "2", "0,5", "2,5", "1,5", "0,5"};

// Reads one column top to bottom. Every cell in it must hold an item, because item() returns null
// for a cell that was never filled.
QStringList column(QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

QAction *checkItem(Bench &bench) { return bench.mainWindow.findChild<QAction *>(QStringLiteral("MenuWorkCheck")); }

// The check opened on the graded settings.
kit::checkui::CheckWindow *openGradedCheck(Bench &bench)
{
    handOverSettings(bench.windows, kGraded);
    checkItem(bench)->trigger();
    return bench.mainWindow.selectivityCheck()->window();
}

QStringList closedRingVerdicts(kit::checkui::CheckWindow *window)
{
    // Column 6 holds the verdict; each fault point takes two adjacent rows, so K7 is rows 12 and
    // 13.
    return column(window->findChild<QTableWidget *>(QStringLiteral("checkClosedRing")), 6);
}

// Collects the conversion errors instead of showing them.
struct RecordingPrompts : SettingsPrompts {
    // The file name functions return an empty string, which the panel treats as a cancelled
    // dialog.
    QStringList conversionErrors;
    QString saveFileName(QWidget *, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &) override { return {}; }
    void fileError(QWidget *, const QString &) override {}
    void conversionError(QWidget *, const QString &text) override { conversionErrors << text; }
};

} // namespace

class SelectivityCheckTest : public QObject {
    Q_OBJECT

private slots:
    void availableOnceTheSettingsAreHandedOver()
    {
        Bench bench;
        QAction *item = checkItem(bench);
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Проверка селективности"));
        auto *tool = bench.mainWindow.findChild<QToolButton *>(QStringLiteral("ToolButtonCheck"));
        QVERIFY(tool);
        QVERIFY(!item->isEnabled());
        QVERIFY(!tool->isEnabled());
        handOverSettings(bench.windows, kGraded);
        QVERIFY(item->isEnabled());
        QVERIFY(tool->isEnabled());
        // "Сброс настроек" withdraws "Защита" but the check stays at hand.
        bench.windows.settings()->resetClicked();
        QVERIFY(item->isEnabled());
    }

    void opensANonModalWindowWithEveryVerdict()
    {
        Bench bench;
        handOverSettings(bench.windows, kGraded);
        bench.mainWindow.findChild<QToolButton *>(QStringLiteral("ToolButtonCheck"))->click();
        kit::checkui::CheckWindow *window = bench.mainWindow.selectivityCheck()->window();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Проверка селективности"));
        // One tab for each page that SelectivityCheck::run() builds.
        QCOMPARE(window->tabs()->count(), 4);
        QTableWidget *closed = window->findChild<QTableWidget *>(QStringLiteral("checkClosedRing"));
        QVERIFY(closed);
        QCOMPARE(closed->rowCount(), 16);
        // K1 and K6 (rows 0, 1 and 10, 11) reach the far end's relay only
        // once the near end has opened.
        QStringList expected(16, QStringLiteral("селективно"));
        // Four cascade rows leave 12 plainly selective ones out of 16, the same split the note
        // below the table reports.
        for (int row : {0, 1, 10, 11})
            expected[row] = QStringLiteral("селективно (каскадно)");
        QCOMPARE(column(closed, 6), expected);
        // Relay 1 takes 2 s + 0,1 s = 2100 ms. Relay 2 starts only then and adds 0,5 s + 0,1 s =
        // 600 ms, which gives 2700 ms.
        QCOMPARE(closed->item(0, 3)->text(), QStringLiteral("РЗ 1 — 2100 мс; РЗ 2 — 2700 мс"));
        QCOMPARE(window->findChild<QTableWidget *>(QStringLiteral("checkOpenedRing"))->rowCount(), 32);
        // The count, then each relay's own time as the student set it.
        const QString note = window->findChild<QLabel *>(QStringLiteral("checkClosedRingNote"))->text();
        QVERIFY2(note.startsWith(QStringLiteral("Селективно: 12, селективно (каскадно): 4, неселективно: 0, "
                                                "не отключено: 0. Время действия защит от пуска: РЗ 1 — выдержка 2 с "
                                                "+ 0,1 с (выключатель) = 2100 мс")),
                 qPrintable(note));
        window->close();
    }

    void runsAgainWhenASwitchOrTheSettingsChangeWhileOpen()
    {
        Bench bench;
        kit::checkui::CheckWindow *window = openGradedCheck(bench);
        auto verdicts = [&] { return closedRingVerdicts(window); };
        // count() matches whole strings, so the cascade verdict is not counted as the plain
        // selective one.
        QCOMPARE(verdicts().count(QStringLiteral("неселективно")), 0);

        // Relay 3's directional element out: K7 is cleared with Q3 too.
        bench.windows.settings()->findChild<QCheckBox *>(QStringLiteral("VkKW3"))->setChecked(false);
        QCOMPARE(verdicts()[12], QStringLiteral("неселективно"));
        QCOMPARE(verdicts()[13], QStringLiteral("неселективно"));
        bench.windows.settings()->findChild<QCheckBox *>(QStringLiteral("VkKW3"))->setChecked(true);
        QCOMPARE(verdicts().count(QStringLiteral("неселективно")), 0);

        // Relay 3's delay equal to relay 5's, handed over again.
        bench.windows.settings()->findChild<QLineEdit *>(QStringLiteral("TRZ3"))->setText(QStringLiteral("0,5"));
        // Unlike the check boxes, which take effect at once, an edited delay reaches the trainer
        // only through acceptClicked().
        bench.windows.settings()->acceptClicked();
        QCOMPARE(verdicts().count(QStringLiteral("неселективно")), 6);
        const check::Result &r = bench.mainWindow.selectivityCheck()->result();
        QVERIFY(r.chains[0].steps[1].violates);
        window->close();

        // Closed, it is left alone.
        bench.windows.settings()->findChild<QCheckBox *>(QStringLiteral("VkKW3"))->setChecked(false);
        // The window was closed with 6 wrong verdicts, and the switch change after that must not
        // trigger another run.
        QCOMPARE(verdicts().count(QStringLiteral("неселективно")), 6);
    }

    // The pickups are handed over one by one; a bad field stops the
    // hand-over with those before it already in the trainer, and the open
    // check shows what the trainer now works with.
    void followsAHandOverThatStoppedAtABadField()
    {
        Bench bench;
        kit::checkui::CheckWindow *window = openGradedCheck(bench);
        auto verdicts = [&] { return closedRingVerdicts(window); };
        QCOMPARE(verdicts().count(QStringLiteral("селективно")), 12);

        ProtectionSettingsPanel *panel = bench.windows.settings();
        auto *prompts = new RecordingPrompts;
        // The panel takes ownership; the raw pointer is kept only to read the recorded errors
        // while the panel lives.
        panel->setPrompts(std::unique_ptr<SettingsPrompts>(prompts));
        // Relays 1 and 2 above every fault current, then a lone comma.
        panel->findChild<QLineEdit *>(QStringLiteral("IRZ1"))->setText(QStringLiteral("100"));
        panel->findChild<QLineEdit *>(QStringLiteral("IRZ2"))->setText(QStringLiteral("100"));
        panel->findChild<QLineEdit *>(QStringLiteral("IRZ4"))->setText(QStringLiteral(","));
        panel->acceptClicked();
        QCOMPARE(prompts->conversionErrors, QStringList{QStringLiteral(",")});
        // Relay 2 converted before the bad field and is stored. Relay 4 fails to convert, so
        // setPickupCurrent() is not called for it and its earlier 0.1 remains.
        QCOMPARE(bench.mainWindow.trainer().state().PickupCurrent[2], 100.0);
        QCOMPARE(bench.mainWindow.trainer().state().PickupCurrent[4], 0.1);

        // The expected verdicts come from a separate run on the trainer as it now stands. Only the
        // directional switches are copied; the relay switches keep the defaults of
        // check::Switches.
        check::Switches now;
        for (int n = 1; n <= kDirectionalRelayCount; ++n)
            now.directionalEnabled[n] = panel->directionalEnabled(n);
        QStringList expected;
        for (const check::CaseResult &c : check::run(bench.mainWindow.trainer(), now).closedRing)
            expected << QString::fromStdString(kit::check::verdictText(c.verdict, check::kWording));
        QVERIFY(expected.count(QStringLiteral("селективно")) < 12);
        // Retries while events are processed, so the window may refresh after acceptClicked() has
        // returned.
        QTRY_COMPARE(verdicts(), expected);
        window->close();
    }

    void leavesTheLiveTrainerAndItsWindowAsTheyWere()
    {
        Bench bench;
        handOverSettings(bench.windows, kGraded);
        bench.click(QStringLiteral("BtnRZ"));
        bench.click(QStringLiteral("k1"));
        // 700 ms is short of relay 1's 2100 ms, so the check is opened while that relay's timer is
        // still running.
        bench.clock.advance(700);
        const Trainer &live = bench.mainWindow.trainer();
        unsigned char ring[sizeof(RingState)];
        // The raw bytes are compared, padding included. That works because both sides come from
        // the same object, so a difference means something wrote to it.
        std::memcpy(ring, &live.state(), sizeof ring);
        const QStringList ammeters = bench.ammeters();
        const kit::Millis due = live.timers().due(1);

        checkItem(bench)->trigger();

        QCOMPARE(std::memcmp(&live.state(), ring, sizeof ring), 0);
        QCOMPARE(bench.ammeters(), ammeters);
        QCOMPARE(live.faultPoint(), 1);
        QVERIFY(live.timers().isRunning(1));
        QCOMPARE(live.timers().due(1), due);
        // The run must leave the live timers on the bench's clock, or the advance below would not
        // finish the cascade.
        QCOMPARE(live.timers().driver(), &bench.clock);
        bench.clock.advanceUntilIdle();
        QVERIFY(!live.faultApplied()); // its own cascade still ends as before
        bench.mainWindow.selectivityCheck()->window()->close();
    }

    void thePictureDrawsTheWrongStepInRed()
    {
        Bench bench;
        QStringList times = kGraded;
        times[2] = QStringLiteral("0,5"); // relay 3 equal to relay 5
        handOverSettings(bench.windows, times);
        checkItem(bench)->trigger();
        const check::Result &r = bench.mainWindow.selectivityCheck()->result();

        QImage image(1000, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter p(&image);
            paintGrading(p, QRectF(image.rect()), r);
        }
        int red = 0, blue = 0;
        // The shapes are computed for the same rectangle that was painted, so the centre of each
        // line falls on its drawn pixels. Load steps are skipped.
        for (const StepShape &s : gradingShapes(r, QRectF(image.rect()))) {
            if (s.load)
                continue;
            const QColor at = image.pixelColor(s.line.center().toPoint());
            if (s.violates) {
                QCOMPARE(s.relay, 3);
                QCOMPARE(at, gradingStepColour(s));
                QVERIFY(at.red() > 150 && at.green() < 60 && at.blue() < 60);
                ++red;
            } else {
                QVERIFY2(at.red() < 60, qPrintable(QStringLiteral("relay %1").arg(s.relay)));
                ++blue;
            }
        }
        // Of the six steps that are not loads, only relay 3's breaks the grading.
        QCOMPARE(red, 1);
        QCOMPARE(blue, 5);
        bench.mainWindow.selectivityCheck()->window()->close();
    }
};

// Runs in the window test program, after the main window's own tests.
int runSelectivityCheckTest(int argc, char **argv)
{
    SelectivityCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "selectivitycheck_test.moc"
