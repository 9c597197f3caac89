// The protection at work in the real window: the worked example of the
// directional work on a virtual clock and on Qt's precise timers, the board,
// the reset and a new setting in the middle of a cascade.

#include "journaltablemodel.h"
#include "journalwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace kestrum;
using namespace kestrum::testing;

namespace {


// Entry n-1 is the delay of relay n in seconds, with a decimal comma. Each trip comes 0,1 s of
// breaker time after the delay: relay 1 trips 1500 + 100 = 1600 ms after the fault. Relays 2, 4
// and 6 start at that moment, so they are due at 2200, 2700 and 3200 ms. The times in the tests
// below follow from these entries, so changing one moves them.
const QStringList kWorkedExampleDelays{"1,5", "0,5", "1", "1", "0,5", "1,5", "1", "1"};

// Variant 0, pickups 0,1 kA, the given delays, "Вкл KW" on relays 2-5,
// protection mode: all breakers closed and nothing applied yet.
void armWorkedExample(TrainerWindows &windows, const QStringList &times = kWorkedExampleDelays)
{
    handOverSettings(windows, times);
    windows.mainWindow->findChild<FlatButton *>(QStringLiteral("BtnRZ"))->click();
}

// A box counts as lit only when both its background and its text have changed colour. A box with
// just one of the two right is reported as unlit.
bool boxLit(const Bench &bench, int n)
{
    QWidget *box = bench.child(QStringLiteral("InfRZ%1").arg(n));
    return backgroundColor(box) == palette::blue && textColor(box) == palette::lime;
}

// The numbers come out in ascending order whatever the order of the trips, so comparing with {1,
// 2} proves which boxes are lit but not which relay went first.
QList<int> litBoxes(const Bench &bench)
{
    QList<int> lit;
    for (int n = 1; n <= 8; ++n) {
        if (boxLit(bench, n))
            lit << n;
    }
    return lit;
}

// The file names the settings panel's dialogs would return.
struct AnsweringPrompts : SettingsPrompts {
    // Saving and loading both answer with this one path, so a load reads back the file that the
    // save before it has written.
    QString path;
    QString saveFileName(QWidget *, const QString &) override { return path; }
    QString openFileName(QWidget *, const QString &) override { return path; }
    // QFAIL records the failure and returns from this method only; the test that triggered the
    // error runs on to its next check.
    void fileError(QWidget *, const QString &text) override { QFAIL(qPrintable(text)); }
    void conversionError(QWidget *, const QString &text) override { QFAIL(qPrintable(text)); }
};

// The rows of the journal's "События" as the window shows them: time since
// the fault, object, event.
QList<QStringList> journalRows(const MainWindow &mainWindow, int from = 0)
{
    // The rows are read through the model, so the journal window need not be shown. Column 1 is
    // skipped. A start row at or past the end gives an empty list.
    const QAbstractItemModel *model = mainWindow.journalWindow()->model(kit::journal::JournalWindow::EventsTab);
    QList<QStringList> rows;
    for (int r = from; r < model->rowCount(); ++r)
        rows << QStringList{model->index(r, 0).data().toString(), model->index(r, 2).data().toString(),
                            model->index(r, 3).data().toString()};
    return rows;
}

// Returns -1 when no row matches. The index counts from the top of the journal, so it can be
// passed on as the start row of journalRows. Only the beginning of the event text is compared,
// which lets a caller leave out a tail it does not want to pin down.
int firstRow(const MainWindow &mainWindow, const QString &object, const QString &text)
{
    const QList<QStringList> rows = journalRows(mainWindow);
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r][1] == object && rows[r][2].startsWith(text))
            return r;
    return -1;
}

} // namespace

// Qt Test runs the slots in the order they are declared here. Each test builds its own windows and
// clock, so none depends on what an earlier one left behind; only the default locale is shared.
class ProtectionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. The default locale holds for the whole process and stays set
    // after this class has finished.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void faultInProtectionModeShowsTheBoard();
    void workedExampleOnTheVirtualClock();
    void resetRestoresTheClosedNetwork();
    void newSettingDuringACascadeKeepsTheFaultAndTheTimers();
    void relaySixTripTurnsTheTitleYellow();
    void workedExampleOnRealTimers();
    void relaysDueTogetherTripInRelayOrder_data();
    void relaysDueTogetherTripInRelayOrder();
    void journalIsAtHandFromTheStart();
    void journalShowsTheCascadeLive();
    void journalNamesTheSettingsFiles();
};

// The clock is never advanced here, so everything checked is the immediate answer to the fault,
// before a relay has had time to trip.
void ProtectionTest::faultInProtectionModeShowsTheBoard()
{
    Bench bench;
    armWorkedExample(bench.windows);
    bench.mainWindow.faultHovered(1);
    bench.click(QStringLiteral("k1"));

    QWidget *board = bench.child(QStringLiteral("PanelInf"));
    QVERIFY(!board->isHidden());
    QCOMPARE(bench.child<QLabel>(QStringLiteral("MestoKZ"))->text(), QStringLiteral("Короткое замыкание на линии Л1"));
    // Silver is the title colour while no relay has tripped. The trip of relay 1 turns it aqua,
    // that of relay 6 yellow.
    QCOMPARE(textColor(bench.child(QStringLiteral("InfTablo"))), palette::silver);
    QWidget *panel = bench.child(QStringLiteral("PanelKZ"));
    // The fault panel shrinks to 36 pixels but stays enabled; the reset brings it back to 425.
    QCOMPARE(panel->height(), 36);
    QVERIFY(panel->isEnabled());
    QVERIFY(bench.button(QStringLiteral("Sbros"))->isEnabled());
    for (int n = 1; n <= 8; ++n)
        QVERIFY(!bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
    QCOMPARE(bench.ammeter(1), QStringLiteral(" 5,052"));
    // Only relay 1 is timing at first. The others must not start until its trip has changed the
    // currents.
    QVERIFY(bench.mainWindow.trainer().timers().isRunning(1));
    for (int n = 2; n <= 8; ++n)
        QVERIFY(!bench.mainWindow.trainer().timers().isRunning(n));
}

void ProtectionTest::workedExampleOnTheVirtualClock()
{
    Bench bench;
    armWorkedExample(bench.windows);
    bench.click(QStringLiteral("k1"));

    // Stopping at 1599 ms and then stepping by one pins the trip to exactly 1600 ms; a single step
    // of 1600 would also accept an earlier trip.
    bench.clock.advance(1599);
    QVERIFY(litBoxes(bench).isEmpty());
    bench.clock.advance(1);
    QCOMPARE(litBoxes(bench), QList<int>{1});
    QCOMPARE(textColor(bench.child(QStringLiteral("InfTablo"))), palette::aqua);
    // Positive readings carry a leading blank where negative ones have the minus sign, so the
    // blanks in these strings are part of the expected text.
    QCOMPARE(bench.ammeters(),
             (QStringList{" 0,000", " 0,230", "-0,230", " 0,230", "-0,230", " 0,230", " 0,000", " 0,000"}));
    QVERIFY(bench.mainWindow.trainer().timers().isRunning(2));
    QVERIFY(bench.mainWindow.trainer().timers().isRunning(4));
    QVERIFY(bench.mainWindow.trainer().timers().isRunning(6));

    // Relay 2 started at 1600 ms and needs 500 + 100 ms, so this step ends exactly on its trip at
    // 2200 ms.
    bench.clock.advance(600);
    QCOMPARE(litBoxes(bench), (QList<int>{1, 2}));
    QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ1"))->color(), palette::red);
    QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ2"))->color(), palette::red);
    // With breakers 1 and 2 open only load current is left: meter 6 reads 0,076, the sum of 0,040
    // on meter 7 and 0,036 on meter 8.
    QCOMPARE(bench.ammeters(),
             (QStringList{" 0,000", " 0,000", "-0,040", " 0,040", "-0,076", " 0,076", " 0,040", " 0,036"}));
    // The fault button releases by itself once the second trip has cut off the fault; after the
    // first trip alone it is still latched.
    QVERIFY(!bench.button(QStringLiteral("k1"))->isLatched());

    // Relays 4 and 6 would trip at 2700 and 3200 ms if their timers were still running. Letting
    // the clock run out proves that they dropped out and are not merely late.
    bench.clock.advanceUntilIdle();
    QCOMPARE(litBoxes(bench), (QList<int>{1, 2}));
    for (int n = 3; n <= 8; ++n)
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ%1").arg(n))->color(), palette::lime);
}

void ProtectionTest::resetRestoresTheClosedNetwork()
{
    Bench bench;
    armWorkedExample(bench.windows);
    bench.click(QStringLiteral("k1"));
    // Lets the cascade finish, so that the reset starts from a network with breakers 1 and 2 open
    // and no relay still timing.
    bench.clock.advanceUntilIdle();
    bench.click(QStringLiteral("Sbros"));

    QVERIFY(bench.child(QStringLiteral("PanelInf"))->isHidden());
    QVERIFY(litBoxes(bench).isEmpty());
    QCOMPARE(textColor(bench.child(QStringLiteral("InfTablo"))), palette::silver);
    QCOMPARE(bench.child(QStringLiteral("PanelKZ"))->height(), 425);
    QVERIFY(!bench.button(QStringLiteral("Sbros"))->isEnabled());
    QVERIFY(bench.child(QStringLiteral("ImageKZ"))->isHidden());
    for (int n = 1; n <= 8; ++n) {
        // The trainer's state and the breaker's button are checked separately, since a reset that
        // restored only one of them would leave the window contradicting the network behind it.
        QVERIFY(bench.mainWindow.trainer().state().QClosed[n]);
        QVERIFY(bench.button(QStringLiteral("Q%1v").arg(n))->isLatched());
        QVERIFY(bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
        QVERIFY(!bench.button(QStringLiteral("k%1").arg(n))->isLatched());
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ%1").arg(n))->color(), palette::lime);
    }
    // In the closed network meters 1 and 6 share the load: 0,034 + 0,042 = 0,076, the amount meter
    // 6 shows alone after the cascade.
    QCOMPARE(bench.ammeters(),
             (QStringList{" 0,034", "-0,034", "-0,006", " 0,006", "-0,042", " 0,042", " 0,040", " 0,036"}));
}

void ProtectionTest::newSettingDuringACascadeKeepsTheFaultAndTheTimers()
{
    Bench bench;
    armWorkedExample(bench.windows);
    bench.click(QStringLiteral("k1"));
    // Stops between the two trips: relay 1 has opened and relay 2 is timing, so the menu command
    // below falls in the middle of the cascade.
    bench.clock.advance(1600);

    bench.child<QAction>(QStringLiteral("MenuWorkNastr"))->trigger();
    QVERIFY(bench.button(QStringLiteral("BtnNastr"))->isLatched());
    QVERIFY(!bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    QVERIFY(bench.windows.settings()->isVisible());
    QVERIFY(!bench.child(QStringLiteral("PanelInf"))->isHidden());
    QVERIFY(bench.button(QStringLiteral("k1"))->isLatched());
    QVERIFY(bench.mainWindow.trainer().timers().isRunning(2));

    // Relay 2 must still trip at 2200 ms although the settings window is open and the protection
    // button is disabled.
    bench.clock.advance(600);
    QCOMPARE(litBoxes(bench), (QList<int>{1, 2}));
    bench.windows.settings()->hide();
}

void ProtectionTest::relaySixTripTurnsTheTitleYellow()
{
    Bench bench;
    armWorkedExample(bench.windows);
    bench.click(QStringLiteral("k6"));
    // Relay 6 has the same 1,5 s delay as relay 1, so a fault at k6 trips it at 1600 ms too.
    bench.clock.advance(1600);
    QVERIFY(boxLit(bench, 6));
    QCOMPARE(textColor(bench.child(QStringLiteral("InfTablo"))), palette::yellow);
}

void ProtectionTest::workedExampleOnRealTimers()
{
    SystemDesktop desktop;
    TrainerWindows windows(desktop);
    windows.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.mainWindow.get()));
    armWorkedExample(windows);
    auto *client = windows.mainWindow->centralWidget();
    // Looks at the background only, which is less strict than boxLit, because that helper needs a
    // Bench and this test builds its windows on the system desktop.
    auto lit = [client](int n) {
        return backgroundColor(client->findChild<QWidget *>(QStringLiteral("InfRZ%1").arg(n))) == palette::blue;
    };
    client->findChild<FlatButton *>(QStringLiteral("k1"))->click();

    // Relay 2 is due 2,2 s after the click. The limit is generous because real timers may fire
    // late on a busy machine, and the polling ends as soon as the box lights.
    QTRY_VERIFY_WITH_TIMEOUT(lit(2), 6000);
    QVERIFY(lit(1));
    for (int n : {1, 2})
        QCOMPARE(client->findChild<Indicator *>(QStringLiteral("SLRZ%1").arg(n))->color(), palette::red);
    QCOMPARE(client->findChild<QLabel *>(QStringLiteral("A6"))->text(), QStringLiteral(" 0,076"));

    // Relays 4 and 6 were due at 2,7 s and 3,2 s; they dropped out instead.
    QTest::qWait(1500);
    // Relay 2 lights no earlier than 2,2 s and the wait adds 1,5 s, so at least 3,7 s have passed
    // and both due times are over. The message names the relay that tripped wrongly.
    for (int n = 3; n <= 8; ++n)
        QVERIFY2(!lit(n), qPrintable(QString::number(n)));
}

void ProtectionTest::relaysDueTogetherTripInRelayOrder_data()
{
    QTest::addColumn<bool>("realTimers");
    QTest::newRow("virtual clock") << false;
    QTest::newRow("Qt's precise timers") << true;
}

// Relay 1 trips at 1,6 s and its re-evaluation starts relay 4 before relay
// 2; both are due at 2,2 s. Relay 2 must go first: its opening leaves the
// fault unfed, so relay 4 drops out instead of tripping without need.
void ProtectionTest::relaysDueTogetherTripInRelayOrder()
{
    QFETCH(bool, realTimers);
    RecordingDesktop desktop;
    kit::VirtualClock clock;
    // A null clock makes the windows run on Qt's timers; otherwise they follow the virtual clock,
    // which must outlive them and is therefore declared first.
    TrainerWindows windows(desktop, realTimers ? nullptr : &clock);
    MainWindow &mainWindow = *windows.mainWindow;
    // Differs from the worked example only in relay 4, which gets 0,5 s instead of 1 s. Relays 2
    // and 4 both start at 1600 ms, so both are due at 1600 + 500 + 100 = 2200 ms.
    armWorkedExample(windows, {"1,5", "0,5", "1", "0,5", "0,5", "1,5", "1", "1"});
    auto *client = mainWindow.centralWidget();
    auto lit = [client](int n) {
        return backgroundColor(client->findChild<QWidget *>(QStringLiteral("InfRZ%1").arg(n))) == palette::blue;
    };
    const kit::RelayTimers &timers = mainWindow.trainer().timers();
    client->findChild<FlatButton *>(QStringLiteral("k1"))->click();

    if (realTimers) {
        QTRY_VERIFY_WITH_TIMEOUT(lit(1), 5000);
        // Both relays run for only 600 ms after the first trip, so the polling above has to notice
        // that trip within this time.
        QVERIFY(timers.isRunning(2) && timers.isRunning(4));
        // On real timers the start is not exactly at 1600 ms, so the two due times are compared
        // with each other and not with a fixed number.
        QCOMPARE(timers.due(2), timers.due(4));
        // The count reaches zero through trips and through drop-outs alike; the checks after the
        // branch tell which of the two happened.
        QTRY_VERIFY_WITH_TIMEOUT(timers.runningCount() == 0, 5000);
    } else {
        clock.advance(1600);
        QVERIFY(lit(1));
        QCOMPARE(timers.due(2), 2200);
        QCOMPARE(timers.due(4), 2200);
        clock.advanceUntilIdle();
        // The clock stops at the last thing it had to run. Ending at 2200 ms shows that nothing
        // fired later, relay 6 at 3200 ms included.
        QCOMPARE(clock.now(), 2200);
    }
    QVERIFY(lit(1));
    QVERIFY(lit(2));
    QVERIFY(!lit(4));
    QVERIFY(mainWindow.trainer().state().QClosed[4]);
    QCOMPARE(client->findChild<Indicator *>(QStringLiteral("SLRZ4"))->color(), palette::lime);
    QCOMPARE(client->findChild<Indicator *>(QStringLiteral("Q4"))->color(), palette::green);
}

// Runs in the window test program, after the main window's own tests.
int runProtectionTest(int argc, char **argv)
{
    ProtectionTest test;
    // The result is non-zero when a test has failed, so the caller can pass it on as an exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "protection_test.moc"

void ProtectionTest::journalIsAtHandFromTheStart()
{
    Bench bench;
    QAction *item = bench.mainWindow.findChild<QAction *>(QStringLiteral("MenuWorkJournal"));
    QVERIFY(item);
    QVERIFY(item->isVisible());
    QCOMPARE(item->text(), QStringLiteral("Журнал"));
    auto *bar = bench.mainWindow.findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    QWidget *button = bar->findChild<QWidget *>(QStringLiteral("ToolButtonJournal"));
    QVERIFY(button);
    // A child widget counts as visible only once its window is shown, so this has to come before
    // the checks on the button and its place in the bar.
    bench.mainWindow.show();
    QVERIFY(button->isVisible());
    QVERIFY(bar->rect().contains(button->geometry()));
    // After every button of the design: none of them moves.
    QVERIFY(button->x() > bar->findChild<QWidget *>(QStringLiteral("ToolButtonHelp"))->x());

    item->trigger();
    kit::journal::JournalWindow *journal = bench.mainWindow.journalWindow();
    QVERIFY(journal->isVisible());
    QVERIFY(journal->isWindow());
    QVERIFY(!journal->isModal());
    // No variant has been accepted and no fault set yet, so the journal must open empty.
    QCOMPARE(journal->model(kit::journal::JournalWindow::EventsTab)->rowCount(), 0);
}

void ProtectionTest::journalShowsTheCascadeLive()
{
    Bench bench;
    bench.mainWindow.journalWindow()->present();
    armWorkedExample(bench.windows);
    // The time column counts from the fault, so entries made before one have it empty.
    QCOMPARE(journalRows(bench.mainWindow).first(), (QStringList{"", "", "Принят вариант 0"}));
    bench.mainWindow.faultClicked(1);
    const int fault = firstRow(bench.mainWindow, QStringLiteral("K1"), QStringLiteral("КЗ №1: K1, трёхфазное, "));
    QVERIFY(fault >= 0);
    // The fault itself and two more entries are written at once, before the clock moves. The tail
    // read below therefore starts at fault + 3, with the first trip.
    QCOMPARE(journalRows(bench.mainWindow, fault).size(), 3);
    bench.clock.advanceUntilIdle();

    const QList<QStringList> tail = journalRows(bench.mainWindow, fault + 3);
    QCOMPARE(tail.first(), (QStringList{"1600", "РЗ 1", "Действие на отключение: выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс"}));
    // The 600 ms in the text count from the start of relay 2, the 2200 in the time column from the
    // fault: 1600 + 600. Its place among the rows is left open, while the first and last rows are
    // fixed.
    QVERIFY(tail.contains(QStringList{"2200", "РЗ 2", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"}));
    // Relay 4 would have been due at 2700 ms; its return is logged at 2200 ms, the moment relay 2
    // cuts off the fault.
    QCOMPARE(tail.last(), (QStringList{"2200", "РЗ 4", "Возврат: КЗ отключено"}));
}

void ProtectionTest::journalNamesTheSettingsFiles()
{
    Bench bench;
    // The directory and the saved file are deleted when this object goes out of scope, so it has
    // to live until the load is done.
    QTemporaryDir dir;
    auto prompts = std::make_unique<AnsweringPrompts>();
    // The path must be set before the prompts are moved into the settings window, because the
    // pointer here is empty afterwards.
    prompts->path = dir.filePath(QStringLiteral("уставки.ust"));
    bench.windows.settings()->setPrompts(std::move(prompts));
    bench.windows.assignment()->understoodClicked();
    bench.windows.variant()->variantClicked(3);
    bench.windows.variant()->acceptClicked();

    // Saving comes first because loading opens the same file, which does not exist before. An
    // error in either would reach the prompts and fail the test.
    bench.windows.settings()->saveSettings(); // "Сохранить настройки"
    bench.windows.settings()->loadSettings(); // "Загрузить настройки"

    const QList<QStringList> rows = journalRows(bench.mainWindow);
    QCOMPARE(rows.first(), (QStringList{"", "", "Принят вариант 3"}));
    // The journal gives the bare file name, without the directory that the prompts returned.
    QVERIFY(rows.contains(QStringList{"", "", "Уставки сохранены в файл «уставки.ust»"}));
    QCOMPARE(rows.last(), (QStringList{"", "", "Уставки загружены из файла «уставки.ust»"}));
}
