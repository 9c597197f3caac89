/*
 * Drives the journal window from outside, through its buttons, keys, filter, models and the
 * clipboard, and compares the result with the journal behind it. A fresh journal and window are
 * made for each run of a test, and the tests put in rows with fill() or threeFaults(), or record
 * events themselves. Save dialogs are replaced by a chooser that answers from a string, and modal
 * message boxes by a poll that clicks a named button, so no test waits for a person. The window
 * does part of its work later, from the event loop, so checks of column widths and scrolling retry
 * until they hold. Row numbers in the tests follow from the order in which events are recorded and
 * from the rows of shape().
 */
#include "journalicon.h"
#include "journaltablemodel.h"
#include "journalwindow.h"

#include "kit/save/savefaults.h"
#include "kit/save/savefile.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kit::journal;
using kit::save::faults::Fault;
using kit::save::faults::FaultRow;
using kit::save::faults::faultRows;
using kit::save::faults::FaultScene;

namespace {

QString text(const std::string &s) { return QString::fromStdString(s); }

// Answers the next modal message box named `name` with the button whose
// text is `button`, and keeps what it said.
class MessageAnswerer {
public:
    // Must be made before the call that opens the box. A modal box keeps that call from returning,
    // but its own event loop still runs timers, so the poll fires while the tested call is
    // blocked. The object has to outlive the box, since the poll writes into its fields.
    MessageAnswerer(const QString &name, const QString &button)
    {
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, name, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Any other modal widget, or none yet, leaves the poll running: the next try comes 10
            // ms later.
            if (!box || box->objectName() != name)
                return;
            // The text and title are copied before the click, because the click ends the box and
            // lets the blocked call go on. A test reads them after that call has returned.
            shown = box->text();
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button)
                    b->click();
            // The timer is stopped so that it answers one box only. It is released with
            // deleteLater because this code runs inside the timer's own signal, where deleting it
            // directly would pull it from under its caller.
            poll->stop();
            poll->deleteLater();
        });
        poll->start();
    }
    QString shown;
    QString title;
};

// A file that can't be opened gives the same empty array as an empty file, so callers check for
// expected contents and not merely for the absence of an error.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// The tests are the private slots: Qt Test calls init() before and cleanup() after each one, and
// once per row where a test has a "_data" partner. The helpers between the slots sections are
// plain private methods, so that they are not run as tests.
class JournalWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Journal> journal;
    // The window holds a reference to the journal, so it is declared after it: members are
    // destroyed in reverse order, and the window goes first.
    std::unique_ptr<JournalWindow> window;
    // What the window last proposed to the chooser, and what the chooser will answer. An empty
    // answer is a cancelled dialog, and an empty suggestion means that the chooser has not been
    // asked since init().
    QString chooserSuggested;
    QString chooserAnswer;

    void fill()
    {
        // Gives the events rows 0 to 3 in this order: breaker, fault, pick-up, timer. Tests use
        // the numbers directly, for example row 2 for "Пуск: ток 5,052 кА", so a new event belongs
        // at the end, and the row counts of 4 change with it.
        journal->events.record(event::breakerClosed(1, Cause::Hand));
        journal->events.record(event::faultApplied(1, FaultKind::ThreePhase));
        journal->events.record(event::pickedUp(relay(1), 5.052, 0.1));
        journal->events.record(event::timerStarted(relay(1), 1600, 1.5, 0.1));
        // All closed, then Q1 open: both working rows; and a fault at K1.
        const std::pair<std::vector<int>, const char *> loads[] = {{{1, 2}, " 0,040"}, {{2}, " 5,052"}};
        // A reading finds its row by the breakers that are closed: {1, 2} fits "Все включены", row
        // 0, and {2} leaves Q1 open and fits "Отключён Q1", row 1. The values have a leading space
        // here, while the tests expect "5,052" without it in the table, the file and the
        // clipboard.
        for (const auto &[closed, value] : loads) {
            Reading r;
            r.closedBreakers = closed;
            r.values = {value, "0"};
            journal->offer(r);
        }
        // With both breakers closed this reading fills the first row of the faults' tab. The other
        // two rows of that tab stay blank, which the copy test relies on.
        Reading k1;
        k1.faultPoint = 1;
        k1.closedBreakers = {1, 2};
        k1.values = {"-0,230", "0"};
        journal->offer(k1);
    }
    static ReportShape shape()
    {
        // The smallest report that still tells the cases apart: two ammeters, two breakers, two
        // working rows and three fault rows at K1. The order counts, since tests address rows by
        // number: working row 1 is the one with Q1 open, and fault row 2 is the one that names an
        // open breaker.
        ReportShape shape;
        shape.ammeterNames = {"РЗ 1", "РЗ 2"};
        shape.breakerCount = 2;
        shape.workingHeader = "Включённые выключатели";
        shape.working = {workingRow("Все включены"), workingRow("Отключён Q1", {1})};
        shape.faults = {faultRow(1, FaultKind::ThreePhase), faultRow(1, FaultKind::TwoPhase),
                        faultRow(1, FaultKind::ThreePhase, {1})};
        return shape;
    }
    // Whether a tab holds nothing recorded: no events, or no readings in
    // the report's rows.
    bool emptyTab(JournalWindow::Tab tab)
    {
        if (tab == JournalWindow::EventsTab)
            return journal->events.rowCount() == 0;
        // The row count can't answer this for readings: the report's rows are there from the
        // start, 2 in "Рабочие токи" even before the first reading. Only a row that holds a
        // reading counts as filled.
        const ReadingTable &readings = tab == JournalWindow::WorkingTab ? journal->working : journal->faults;
        for (std::size_t row = 0; row < readings.rowCount(); ++row)
            if (readings.reading(row))
                return false;
        return true;
    }
    void select(JournalWindow::Tab tab, std::initializer_list<int> rows)
    {
        // The rows are those of the view's own model. In "События" that model is the filter, so
        // under a filter or with folded groups a number here is not the number of the event in the
        // journal.
        window->setCurrentTab(tab);
        QTableView *view = window->view(tab);
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Gives the journal's own table behind a tab, so that a saved file can be compared with data
    // that has not passed through the window's models or filter.
    RowTable &table(JournalWindow::Tab tab)
    {
        if (tab == JournalWindow::EventsTab)
            return journal->events;
        return tab == JournalWindow::WorkingTab ? journal->working : journal->faults;
    }

private slots:
    void init()
    {
        journal = std::make_unique<Journal>(shape());
        // The wall clock stands still at 0, so dates and times of day don't depend on when the
        // tests run. The save test passes the same 0 to datedCsv() and dateOf().
        journal->setWallClock([] { return std::int64_t{0}; });
        window = std::make_unique<JournalWindow>(*journal, QStringLiteral("Тренажёр"));
        // No real save dialog opens: the chooser notes the path it was offered and answers at
        // once. A test sets chooserAnswer before it saves, and leaves it empty to cancel.
        window->setFileChooser([this](QWidget *, const QString &suggested) {
            chooserSuggested = suggested;
            return chooserAnswer;
        });
        chooserSuggested.clear();
        chooserAnswer.clear();
    }
    void cleanup()
    {
        // The window goes first, as it refers to the journal. Resetting both here also means that
        // the next init() doesn't replace a journal that an old window still uses.
        window.reset();
        journal.reset();
    }

    void tabsAndButtonsSpeakRussian()
    {
        // The window makes its contents when it is first shown.
        window->show();
        // Children are found by object name, so these names are part of what the window must keep.
        // The lookup has to come after show(), because before the contents are built there is
        // nothing to find.
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("journalTabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("События"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Рабочие токи"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Токи КЗ"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Журнал — Тренажёр"));
        QStringList captions;
        for (const char *name :
             {"journalRecord", "journalSave", "journalCopy", "journalDelete", "journalClear", "journalClose"})
            captions << window->findChild<QPushButton *>(QString::fromLatin1(name))->text();
        QCOMPARE(captions, (QStringList{"Записать замер", "Сохранить…", "Копировать", "Удалить строки", "Очистить",
                                        "Закрыть"}));
        // Column 3 is the first ammeter in the faults' tab and the event's text in "События". The
        // ammeter's heading is its name from shape() with the unit added.
        QCOMPARE(window->model(JournalWindow::FaultsTab)->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("РЗ 1, кА"));
        QCOMPARE(window->model(JournalWindow::EventsTab)->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Событие"));
    }

    // The button has two separate conditions: the tab decides whether it is visible, and the
    // selection whether it is enabled. In "Рабочие токи" it is therefore visible but disabled
    // until a row is selected.
    void deletingIsOfferedOnlyForSelectedReadings()
    {
        fill();
        window->show();
        auto *remove = window->findChild<QPushButton *>(QStringLiteral("journalDelete"));
        window->setCurrentTab(JournalWindow::EventsTab);
        QVERIFY(!remove->isVisible());
        window->setCurrentTab(JournalWindow::WorkingTab);
        QVERIFY(remove->isVisible());
        QVERIFY(!remove->isEnabled());
        select(JournalWindow::WorkingTab, {1});
        QVERIFY(remove->isEnabled());
    }

    // The window takes no reading itself: the button calls the function given to setRecorder(),
    // once per click. The counter proves that the click arrived, and arrived once.
    void recordingByHandAsksTheTrainer()
    {
        int asked = 0;
        window->setRecorder([&asked] { ++asked; });
        window->show();
        auto *record = window->findChild<QPushButton *>(QStringLiteral("journalRecord"));
        window->setCurrentTab(JournalWindow::EventsTab);
        QVERIFY(!record->isVisible());
        window->setCurrentTab(JournalWindow::FaultsTab);
        QVERIFY(record->isVisible());
        record->click();
        QCOMPARE(asked, 1);
    }

    void rowsFollowTheJournalLive()
    {
        JournalTableModel *events = window->model(JournalWindow::EventsTab);
        JournalTableModel *readings = window->model(JournalWindow::WorkingTab);
        // The testers watch the signals of both models from here on and fail the test when rows
        // are added or removed without the matching begin and end calls. They are attached before
        // fill(), so that the inserts, the erase and the clear below are all watched.
        QAbstractItemModelTester eventsTester(events, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester readingsTester(readings, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(readings->rowCount(), 2); // the report's rows, still empty
        QCOMPARE(readings->data(readings->index(1, 1)).toString(), QString());
        fill();
        QCOMPARE(events->rowCount(), 4);
        QCOMPARE(readings->rowCount(), 2);
        QCOMPARE(events->data(events->index(2, 3)).toString(), QStringLiteral("Пуск: ток 5,052 кА, уставка 0,1 кА"));
        // The window shows the cell as the journal words it, so the time of day is compared with
        // the journal's own text and not with a fixed string.
        QCOMPARE(events->data(events->index(2, 1)).toString(), text(journal->events.cell(2, 1)));
        QCOMPARE(readings->data(readings->index(1, 1)).toString(), QStringLiteral("5,052"));
        QCOMPARE(readings->data(readings->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);

        // Erasing a reading blanks its row but keeps it, since the rows belong to the report: the
        // count stays 2 and row 1 still shows "5,052". Events have no fixed rows, so clearing them
        // below brings the count to 0.
        journal->working.erase({0});
        QCOMPARE(readings->rowCount(), 2);
        QCOMPARE(readings->data(readings->index(0, 1)).toString(), QString());
        QCOMPARE(readings->data(readings->index(1, 1)).toString(), QStringLiteral("5,052"));
        journal->events.clear();
        QCOMPARE(events->rowCount(), 0);
        journal->events.record(event::reset("СБРОС"));
        QCOMPARE(events->rowCount(), 1);
    }

    void saveWritesTheVisibleTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("События") << int(JournalWindow::EventsTab);
        QTest::newRow("Рабочие токи") << int(JournalWindow::WorkingTab);
    }
    // The window is never shown here, so this also covers saving from a window whose contents have
    // not been put on the screen.
    void saveWritesTheVisibleTab()
    {
        QFETCH(int, tab);
        fill();
        QTemporaryDir dir;
        chooserAnswer = dir.filePath(QStringLiteral("журнал.csv"));
        window->setCurrentTab(JournalWindow::Tab(tab));

        window->saveClicked();

        const QByteArray bytes = fileBytes(chooserAnswer);
        // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding and read the Cyrillic text properly.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes, QByteArray::fromStdString(datedCsv(table(JournalWindow::Tab(tab)), 0)));
        // The first line is the date with a semicolon as separator and CRLF at its end, and the
        // table's headings follow it. The parts are spelled out here because the comparison above
        // would still hold if datedCsv() itself changed its layout.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" + QByteArray("Дата;") + QByteArray::fromStdString(dateOf(0)) + "\r\n"));
        QVERIFY(bytes.contains(tab == JournalWindow::EventsTab ? "Время, мс;Время суток;Объект;Событие\r\n"
                                                               : "Отключён Q1;5,052;0;"));
        // The suggested name comes from the visible tab, not from the name the student chose,
        // which is "журнал.csv" here.
        QVERIFY(chooserSuggested.endsWith(tab == JournalWindow::EventsTab ? QStringLiteral("События.csv")
                                                                          : QStringLiteral("Рабочие токи.csv")));
    }

    void cancellingTheSaveDialogWritesNothing()
    {
        fill();
        // The empty answer is the cancel. The suggestion is checked to prove that the chooser was
        // really asked and that the save ended there, not earlier.
        chooserAnswer.clear();
        window->saveClicked();
        QVERIFY(!chooserSuggested.isEmpty());
    }

    // One run for each kind of failure that faultRows() lists, so a kind added there is tested
    // here without a change. It travels as an int, because a test column needs a type known to
    // Qt's meta-type system.
    void aFailedSaveSaysWhyAndLosesNothing_data()
    {
        QTest::addColumn<int>("fault");
        for (const FaultRow &row : faultRows())
            QTest::newRow(row.name) << int(row.fault);
    }
    void aFailedSaveSaysWhyAndLosesNothing()
    {
        // The large case adds 600 events to the four from fill(). To pass 16 KiB, 16384 bytes,
        // they need about 28 bytes each, and the text of a timer's start alone is longer than that
        // in UTF-8.
        QFETCH(int, fault);
        fill();
        // Past Qt's 16 KiB write buffer for the large output.
        for (int i = 0; fault == int(Fault::FullDiskLarge) && i < 600; ++i)
            journal->events.record(event::timerStarted(relay(1 + i % 8), 1000 + i, 1.5, 0.1));
        // The scene has to stand before the save and reports in problem() if it could not be set
        // up, so that a machine where the failure can't be staged is not mistaken for a window
        // that misbehaves.
        const FaultScene scene(Fault(fault), QStringLiteral("журнал.csv"));
        QVERIFY2(scene.problem().isEmpty(), qPrintable(scene.problem()));
        window->setWindowTitle(QStringLiteral("Журнал — Максимальная токовая направленная защита"));

        // Made before the save, as the error box blocks saveVisibleTab() until "OK" is clicked.
        // Without the answerer the test would hang there.
        MessageAnswerer answer(QStringLiteral("journalSaveError"), QStringLiteral("OK"));
        QVERIFY(!window->saveVisibleTab(scene.target()));

        QCOMPARE(answer.title, window->windowTitle());
        // The message must name the file and the reason. Only its beginning is compared, so advice
        // may follow the reason without breaking the test.
        QVERIFY2(answer.shown.startsWith(QStringLiteral("Не удалось сохранить журнал в файл «%1»: %2.")
                                             .arg(scene.target(), scene.expectedReason())),
                 qPrintable(answer.shown + " / " + scene.how()));
        QVERIFY2(scene.damage().isEmpty(), qPrintable(scene.damage() + " / " + scene.how()));
    }

    void theSaveDialogStartsWhereTheLastSaveWent()
    {
        // The folder is remembered, the file name is not. A cancelled save leaves the default
        // suggestion in place; after a save as "мой журнал.csv" the next suggestion has that
        // folder, but the name of the tab then visible, "Рабочие токи.csv".
        fill();
        window->saveClicked(); // cancelled
        QCOMPARE(chooserSuggested, kit::save::suggestedPath(QStringLiteral("События.csv")));
        QVERIFY(QFileInfo(QFileInfo(chooserSuggested).absolutePath()).isWritable());

        QTemporaryDir dir;
        chooserAnswer = dir.filePath(QStringLiteral("мой журнал.csv"));
        window->saveClicked();
        QVERIFY(QFile::exists(chooserAnswer));
        chooserAnswer.clear();
        window->setCurrentTab(JournalWindow::WorkingTab);
        window->saveClicked();
        QCOMPARE(chooserSuggested, QDir(dir.path()).filePath(QStringLiteral("Рабочие токи.csv")));
    }

    void copyPutsTheReportsColumnsOnTheClipboard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QStringList>("lines");
        // The readings are copied without a heading line, in the cells of the report's table. A
        // fault row with an open breaker has one cell more: "K1\tQ1\t\t" is the point, the breaker
        // and two blank values, while "K1\t\t" is the point and two blank values.
        const auto working = int(JournalWindow::WorkingTab), faults = int(JournalWindow::FaultsTab);
        QTest::newRow("none selected: all") << working << QList<int>{} << false
                                            << QStringList{"Все включены\t0,040\t0", "Отключён Q1\t5,052\t0"};
        QTest::newRow("the selected, in order, by Ctrl+C") << working << QList<int>{1} << true
                                                           << QStringList{"Отключён Q1\t5,052\t0"};
        QTest::newRow("faults, the open breaker named where the report does")
            << faults << QList<int>{} << false << QStringList{"K1\t-0,230\t0", "K1\t\t", "K1\tQ1\t\t"};
    }
    void copyPutsTheReportsColumnsOnTheClipboard()
    {
        QFETCH(int, tab);
        QFETCH(QList<int>, selected);
        QFETCH(bool, byKey);
        QFETCH(QStringList, lines);
        fill();
        window->show();
        window->setCurrentTab(JournalWindow::Tab(tab));
        QTableView *view = window->view(JournalWindow::Tab(tab));
        for (int row : selected)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // The key is sent to the table and the other way calls the slot, so both routes are held
        // to the same text.
        if (byKey)
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        else
            window->copyClicked();

        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        // Cells are parted by tabs and the last line ends with a line break too, so one copied row
        // gives one break.
        QCOMPARE(mime->text(), lines.join('\n') + '\n');
    }

    void eventsAreFilteredByKindAndText_data()
    {
        // A fault's header stays when one of its children passes, which is why K1 appears under
        // the relays' kind and under "пуск реле", though it matches neither itself. In the last
        // row no single event has both the faults' kind and the text "пуск", so nothing is left,
        // not even the header.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("objects");
        QTest::newRow("all") << -1 << QString() << QStringList{"Q1", "K1", "РЗ 1", "РЗ 1"};
        QTest::newRow("breakers") << int(EventGroup::Breakers) << QString() << QStringList{"Q1"};
        QTest::newRow("pick-ups and trips") << int(EventGroup::Relays) << QString()
                                            << QStringList{"K1", "РЗ 1", "РЗ 1"};
        QTest::newRow("a text, case aside") << -1 << QStringLiteral("пуск реле") << QStringList{"K1", "РЗ 1"};
        QTest::newRow("a kind and a text") << int(EventGroup::Faults) << QStringLiteral("пуск") << QStringList{};
    }
    void eventsAreFilteredByKindAndText()
    {
        QFETCH(int, group);
        QFETCH(QString, text);
        QFETCH(QStringList, objects);
        fill();
        window->show();
        window->setCurrentTab(JournalWindow::EventsTab);
        auto *kind = window->findChild<QComboBox *>(QStringLiteral("journalKind"));
        // The box is set through the data of its items, -1 for all or the number of an EventGroup,
        // so the test doesn't depend on the order or wording of the list.
        kind->setCurrentIndex(kind->findData(group));
        window->findChild<QLineEdit *>(QStringLiteral("journalSearch"))->setText(text);

        QAbstractItemModel *shown = window->view(JournalWindow::EventsTab)->model();
        QStringList got;
        for (int row = 0; row < shown->rowCount(); ++row)
            got << shown->index(row, EventLog::Object).data().toString();
        QCOMPARE(got, objects);
        // "Копировать" with nothing selected takes the rows shown.
        window->copyClicked();
        // The copy of events starts with a heading line, hence one break more than there are rows.
        // With no rows shown, as in the last data row, that heading is all that is copied.
        QCOMPARE(QApplication::clipboard()->text().count('\n'), objects.size() + 1);
        // A new event the filter lets through shows at once.
        journal->events.record(event::breakerOpened(2, Cause::Hand));
        // The new event is a breaker opened by hand, so it may show only when the kind is all or
        // breakers and no text is searched for. In the other data rows the count must stay as it
        // was.
        QCOMPARE(shown->rowCount() > objects.size(),
                 (group < 0 || group == int(EventGroup::Breakers)) && text.isEmpty());
    }

    // A lesson of three faults, each with its pick-up, trip, opening and
    // clearing, a breaker closed by hand after each.
    void threeFaults()
    {
        // Time moves only where the loop moves it. The first fault comes at 1000 ms, its trip,
        // opening and clearing at 1600 and the closing by hand at 1601; the second fault follows
        // at 2601.
        std::int64_t now = 0;
        journal->events.setModelClock([&now] { return now; });
        const std::tuple<int, FaultKind, int> faults[] = {
            {1, FaultKind::ThreePhase, 1}, {5, FaultKind::TwoPhase, 2}, {8, FaultKind::ThreePhase, 1}};
        // Each pass records six events: a header, its four children, and a closing that comes
        // after the clearing and so stands outside the group. Three passes give 18 rows, with the
        // headers at rows 0, 6 and 12.
        for (const auto &[point, kind, n] : faults) {
            now += 1000;
            journal->events.record(event::faultApplied(point, kind));
            journal->events.record(event::pickedUp(relay(n), 2.5, 0.1));
            now += 600;
            journal->events.record(event::tripped(relay(n), 600, 0.5, 0.1));
            journal->events.record(event::breakerOpened(n, Cause::Protection, relay(n)));
            journal->events.record(event::faultCleared(point, n));
            now += 1;
            journal->events.record(event::breakerClosed(n, Cause::Hand));
        }
        // The clock refers to the local variable "now", so it has to be taken away before this
        // method returns; a later event would otherwise read a variable that no longer exists.
        journal->events.setModelClock({});
    }
    // Reads the texts from the view's model, after the filter and folding, so a hidden row is
    // absent here while the journal still has it.
    QStringList shownTexts()
    {
        QAbstractItemModel *shown = window->view(JournalWindow::EventsTab)->model();
        QStringList texts;
        for (int row = 0; row < shown->rowCount(); ++row)
            texts << shown->index(row, EventLog::Text).data().toString();
        return texts;
    }
    QStringList headers()
    {
        QStringList found;
        // "КЗ №" occurs in headers only: the clearing's text has "КЗ" without a number. Two
        // comma-separated parts are kept, for example "▾ КЗ №1: K1, трёхфазное", and whatever a
        // header says after them is dropped.
        for (const QString &text : shownTexts())
            if (text.contains(QStringLiteral("КЗ №")))
                found << text.section(QLatin1Char(','), 0, 1);
        return found;
    }

    void faultsAreNumberedGroupsThatFold()
    {
        threeFaults();
        window->show();
        QCOMPARE(headers(), (QStringList{"▾ КЗ №1: K1, трёхфазное", "▾ КЗ №2: K5, двухфазное",
                                         "▾ КЗ №3: K8, трёхфазное"}));
        QCOMPARE(shownTexts().size(), 18);

        // Folded, a group keeps its header and hides its four children only.
        window->setFaultFolded(2, true);
        // 18 rows less the four children of fault 2 make 14. The closing by hand that follows the
        // group is not one of its children and stays in view.
        QCOMPARE(shownTexts().size(), 14);
        QCOMPARE(headers().value(1), QStringLiteral("▸ КЗ №2: K5, двухфазное"));
        QVERIFY(!shownTexts().contains(QStringLiteral("КЗ отключено выключателем Q2")));
        QVERIFY(shownTexts().contains(QStringLiteral("Включён вручную")));

        // Enter on a header opens it; Left folds and Right opens the current one.
        QTableView *view = window->view(JournalWindow::EventsTab);
        // Row 6 is the second header, after the first group's five rows and the closing at row 5.
        // Folding group 2 doesn't move it, since only rows below it are hidden.
        const QModelIndex second = view->model()->index(6, EventLog::Text);
        QVERIFY(second.data().toString().contains(QStringLiteral("КЗ №2")));
        view->setCurrentIndex(second);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!window->faultFolded(2));
        QCOMPARE(shownTexts().size(), 18);
        QTest::keyClick(view, Qt::Key_Left);
        QVERIFY(window->faultFolded(2));
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(!window->faultFolded(2));
        // Enter on a child folds nothing.
        view->setCurrentIndex(view->model()->index(7, EventLog::Text));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(shownTexts().size(), 18);

        // "Очистить" starts a fresh sheet: its first fault is №1 again.
        window->setFaultFolded(1, true);
        MessageAnswerer yes(QStringLiteral("journalClearQuestion"), QStringLiteral("Да"));
        window->clearClicked();
        QCOMPARE(journal->events.rowCount(), std::size_t{0});
        threeFaults();
        QCOMPARE(headers(), (QStringList{"▾ КЗ №1: K1, трёхфазное", "▾ КЗ №2: K5, двухфазное",
                                         "▾ КЗ №3: K8, трёхфазное"}));
    }

    // Where the text of a shown events' row begins in its column: the first
    // black pixel from the left (darker than the selection's blue).
    int textStart(QTableView *view, const QImage &picture, int row)
    {
        // visualRect() counts from the viewport, but the picture is of the whole view with its
        // headers, so the cell is shifted by the viewport's place in the view. Columns of pixels
        // are scanned from the left, so the first dark one gives the start of the text; -1 means
        // that the cell has none.
        const QRect cell = view->visualRect(view->model()->index(row, EventLog::Text))
                               .translated(view->viewport()->mapTo(view, QPoint(0, 0)));
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qGray(picture.pixel(x, y)) < 80)
                    return x - cell.left();
        return -1;
    }

    void aGroupsChildrenReadIndentedUnderIt()
    {
        threeFaults();
        window->resize(720, 420);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTableView *view = window->view(JournalWindow::EventsTab);
        QAbstractItemModel *shown = view->model();
        // The first group: its header, four children, then a breaker closed
        // by hand after the fault, outside any group.
        QVERIFY(shown->index(0, EventLog::Text).data().toString().startsWith(QStringLiteral("▾ КЗ №1")));
        QCOMPARE(shown->index(5, EventLog::Text).data().toString(), QStringLiteral("Включён вручную"));
        // The view follows its newest rows, so it is brought back to the top for rows 0 to 5 to be
        // in the picture. The events are processed before the grab, so that pending updates are
        // done by then.
        view->clearSelection();
        view->scrollToTop();
        QApplication::processEvents();
        const QImage picture = view->grab().toImage();
        const int header = textStart(view, picture, 0);
        const int outside = textStart(view, picture, 5);
        QVERIFY(header >= 0 && outside >= 0);
        for (int child = 1; child <= 4; ++child) {
            const int start = textStart(view, picture, child);
            // Row 5 stands outside any group and gives the normal start of a text. A child must
            // start at least 12 pixels further right, and also right of its header, whose text
            // begins with the fold mark.
            QVERIFY2(start >= outside + 12 && start > header,
                     qPrintable(QStringLiteral("row %1 starts at %2, the header at %3, a row outside at %4")
                                    .arg(child)
                                    .arg(start)
                                    .arg(header)
                                    .arg(outside)));
        }
    }

    void filterAndSearchFindChildrenInsideGroups_data()
    {
        // The search looks at each cell, so "Q2" finds the opening and the closing by their
        // object, though their texts don't name it. A match in a header brings its whole group but
        // not the closing after it: "кз №3" gives five rows. Kind and text must hold for the same
        // event: with the faults' kind, "Q2" keeps the clearing and drops the opening, which is a
        // breaker's event.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // clang-format off
        QTest::newRow("a child's text") << -1 << QStringLiteral("Q2") << QStringList{
            "▾ КЗ №2", "Отключён действием РЗ 2", "КЗ отключено выключателем Q2", "Включён вручную"};
        QTest::newRow("a kind inside every group") << int(EventGroup::Relays) << QString() << QStringList{
            "▾ КЗ №1", "Пуск: ток 2,500 кА, уставка 0,1 кА", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс",
            "▾ КЗ №2", "Пуск: ток 2,500 кА, уставка 0,1 кА", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс",
            "▾ КЗ №3", "Пуск: ток 2,500 кА, уставка 0,1 кА", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс"};
        QTest::newRow("a header: its whole group") << -1 << QStringLiteral("кз №3") << QStringList{
            "▾ КЗ №3", "Пуск: ток 2,500 кА, уставка 0,1 кА", "Действие на отключение: выдержка 0,5 с + 0,1 с (выключатель) = 600 мс",
            "Отключён действием РЗ 1", "КЗ отключено выключателем Q1"};
        QTest::newRow("a header's kind and a child's text") << int(EventGroup::Faults) << QStringLiteral("Q2")
                                                            << QStringList{"▾ КЗ №2", "КЗ отключено выключателем Q2"};
        // clang-format on
    }
    void filterAndSearchFindChildrenInsideGroups()
    {
        QFETCH(int, group);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        threeFaults();
        window->show();
        window->setEventFilter(group, text);
        // Headers are cut at the colon, leaving "▾ КЗ №2", while the other texts are kept whole,
        // as a pick-up has a colon of its own.
        QStringList got;
        for (const QString &t : shownTexts())
            got << (t.contains(QStringLiteral("КЗ №")) ? t.section(QLatin1Char(':'), 0, 0) : t);
        QCOMPARE(got, shown);
        // The copy takes the header as a row of its own, with the rows shown.
        window->copyClicked();
        QCOMPARE(QApplication::clipboard()->text().count('\n'), shown.size() + 1);
    }

    void aChildAppendedUnderAFilterBringsItsHeader()
    {
        // The header comes first and is filtered out, as it is no relay event and has no children
        // yet. The pick-up must then bring in two rows, itself and the header, so the filter has
        // to look again at a row it has already turned down.
        window->show();
        window->setEventFilter(int(EventGroup::Relays), QString());
        journal->events.record(event::faultApplied(4, FaultKind::TwoPhase));
        QCOMPARE(shownTexts().size(), 0);
        journal->events.record(event::pickedUp(relay(3), 1.2, 0.5));
        QCOMPARE(shownTexts().size(), 2);
        QVERIFY(shownTexts().value(0).contains(QStringLiteral("КЗ №1: K4, двухфазное")));
    }

    void ctrlCCopiesSelectedEvents()
    {
        fill();
        window->show();
        select(JournalWindow::EventsTab, {2});
        QTest::keyClick(window->view(JournalWindow::EventsTab), Qt::Key_C, Qt::ControlModifier);
        // One selected row gives two lines, the heading and the row. The empty piece after the
        // last line break is skipped, or the count would be 3.
        const QStringList got = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(got.size(), 2);
        QVERIFY2(got[1].endsWith(QStringLiteral("Пуск: ток 5,052 кА, уставка 0,1 кА")), qPrintable(got[1]));
    }

    void clearingAsksFirst_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("События, да") << int(JournalWindow::EventsTab) << "Да" << true;
        QTest::newRow("События, нет") << int(JournalWindow::EventsTab) << "Нет" << false;
        QTest::newRow("Рабочие токи, да") << int(JournalWindow::WorkingTab) << "Да" << true;
        QTest::newRow("Рабочие токи, нет") << int(JournalWindow::WorkingTab) << "Нет" << false;
    }
    void clearingAsksFirst()
    {
        QFETCH(int, tab);
        QFETCH(QString, answer);
        QFETCH(bool, emptied);
        fill();
        window->setCurrentTab(JournalWindow::Tab(tab));
        // Swaps the two tabs used here, 0 for 1 and 1 for 0. It doesn't work for "Токи КЗ", whose
        // number 2 would give -1, so a data row for that tab needs another way to choose its
        // neighbour.
        const auto other = JournalWindow::Tab(1 - tab);
        MessageAnswerer answerer(QStringLiteral("journalClearQuestion"), answer);

        window->clearClicked();

        // The question names the tab to be cleared, and only that tab may be emptied: the
        // neighbour must keep its contents whatever the answer.
        QVERIFY(answerer.shown.startsWith(QStringLiteral("Очистить вкладку «%1»?")
                                              .arg(tab == 0 ? QStringLiteral("События") : QStringLiteral("Рабочие токи"))));
        QCOMPARE(emptyTab(JournalWindow::Tab(tab)), emptied);
        QVERIFY(!emptyTab(other));
    }

    void selectedReadingsAreDeletedByButtonOrKey_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Delete key") << true;
    }
    void selectedReadingsAreDeletedByButtonOrKey()
    {
        QFETCH(bool, byKey);
        fill();
        window->show();
        select(JournalWindow::WorkingTab, {0});
        if (byKey) {
            // The key is meant for the table, so the table gets the focus first, as it would have
            // after a click on a row.
            window->view(JournalWindow::WorkingTab)->setFocus();
            QTest::keyClick(window->view(JournalWindow::WorkingTab), Qt::Key_Delete);
        } else {
            window->findChild<QPushButton *>(QStringLiteral("journalDelete"))->click();
        }
        // The deleted reading leaves a blank row, so the count stays 2, and the other reading
        // stays in row 1 and doesn't move up. The events are not touched.
        QCOMPARE(journal->working.rowCount(), 2u);
        QVERIFY(!journal->working.reading(0));
        QCOMPARE(journal->working.cell(1, 1), std::string("5,052"));
        QCOMPARE(journal->events.rowCount(), 4u);
    }

    void theWindowKeepsItsPlaceAndSizeForTheRun()
    {
        // The parent is declared before the journal window, so it is destroyed after it. The other
        // way round the parent would delete a child that lives on the stack.
        QWidget main;
        main.setGeometry(40, 40, 300, 200);
        main.show();
        JournalWindow beside(*journal, QString(), &main);
        beside.present();
        QVERIFY(beside.isVisible());
        // Though it has a parent, the journal must be a window of its own and not a widget drawn
        // inside the main one.
        QVERIFY(beside.isWindow());
        QVERIFY(beside.geometry().left() > main.geometry().left());
        const QRect chosen(120, 90, 640, 330);
        beside.setGeometry(chosen);
        beside.close();
        QVERIFY(!beside.isVisible());
        beside.present();
        // Closing only hides the window, and presenting it again must bring back exactly the
        // chosen rectangle, not the place beside the parent that is used the first time.
        QCOMPARE(beside.geometry(), chosen);
    }

    void theIconIsPaintedAtAnySize_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
        QTest::newRow("96") << 96;
    }
    void theIconIsPaintedAtAnySize()
    {
        QFETCH(int, side);
        const QIcon icon = journalIcon();
        const QImage normal = icon.pixmap(side, side).toImage();
        const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
        QCOMPARE(normal.size(), QSize(side, side));
        // Counts the pixels that are not fully transparent. More than a third must be painted: at
        // 16 pixels a side that is more than 85 of 256. This catches an icon that comes out empty
        // or nearly so at one size.
        int inked = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                inked += qAlpha(normal.pixel(x, y)) > 0;
        QVERIFY(inked > side * side / 3);
        QVERIFY(normal != disabled);
    }

    void theJournalCommandPresentsTheWindow()
    {
        // The parent owns the action and is declared first, so the window it presents is destroyed
        // before the parent and the action are.
        QWidget main;
        JournalWindow beside(*journal, QString(), &main);
        QAction *action = makeJournalAction(beside, &main);
        QCOMPARE(action->text(), QStringLiteral("Журнал"));
        QVERIFY(!action->icon().isNull());
        action->trigger();
        QVERIFY(beside.isVisible());
    }

    void theLastColumnFillsTheViewAndElidesLongTexts_data()
    {
        // A length of 0 records no extra event. With 400 the text is far wider than the window,
        // and the last column has to shorten it instead of growing.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("longTextLength");
        QTest::newRow("events, short texts") << int(JournalWindow::EventsTab) << 0;
        QTest::newRow("events, a text far wider than the window") << int(JournalWindow::EventsTab) << 400;
        QTest::newRow("readings") << int(JournalWindow::WorkingTab) << 0;
    }
    void theLastColumnFillsTheViewAndElidesLongTexts()
    {
        QFETCH(int, tab);
        QFETCH(int, longTextLength);
        fill();
        const std::string fileName = std::string(static_cast<std::size_t>(longTextLength), 'x') + ".rz";
        if (longTextLength > 0)
            journal->events.record(event::settingsLoaded(fileName));
        window->setCurrentTab(JournalWindow::Tab(tab));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTableView *view = window->view(JournalWindow::Tab(tab));
        const int last = view->model()->columnCount() - 1;

        // No empty area on the right and nothing hidden behind a scroll bar.
        QTRY_COMPARE(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        // The short columns still fit their texts.
        const QFontMetrics metrics(view->font());
        for (int column = 0; column < last; ++column)
            for (int row = 0; row < view->model()->rowCount(); ++row)
                QVERIFY(view->columnWidth(column) >= metrics.horizontalAdvance(view->model()->index(row, column).data().toString()));

        // The long text was recorded last, so it is in the newest row. The model still gives it in
        // full, as does the tool tip; only the drawing is cut, which is shown by the text being
        // wider than its column.
        const QModelIndex newest = view->model()->index(view->model()->rowCount() - 1, last);
        QCOMPARE(newest.data(Qt::ToolTipRole).toString(), newest.data().toString());
        if (longTextLength > 0) {
            QVERIFY(newest.data(Qt::ToolTipRole).toString().contains(text(fileName)));
            QVERIFY(metrics.horizontalAdvance(newest.data().toString()) > view->columnWidth(last));
        }
    }

    void aLongJournalScrollsToItsEndAndFitsItsColumns()
    {
        // The window is shown first, so that the 100,000 events arrive while it is live. The loop
        // doesn't return to the event loop, so the deferred refresh comes after the burst and not
        // once per event.
        window->show();
        for (int i = 0; i < 100'000; ++i)
            journal->events.record(event::timerStarted(relay(1 + i % 8), i, 1.5, 0.1));
        QTableView *view = window->view(JournalWindow::EventsTab);
        QCOMPARE(view->model()->rowCount(), 100'000);
        // Following the end is deferred as well, so this waits until the last row is in view. That
        // row was recorded with i = 99999, which its text repeats as "99999 мс".
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(99'999, 0))));
        QCOMPARE(view->model()->data(view->model()->index(99'999, 3)).toString(),
                 QStringLiteral("Пуск реле времени: выдержка 1,5 с + 0,1 с (выключатель) = 99999 мс"));
        const QFontMetrics metrics(view->font());
        // The time column must have room for a full time of day with milliseconds. The object
        // column must at least fit its own heading, as its entries, such as "РЗ 1", are shorter.
        QTRY_VERIFY(view->columnWidth(EventLog::TimeOfDay) >= metrics.horizontalAdvance("00:00:00,000"));
        QVERIFY(view->columnWidth(EventLog::Object) >= metrics.horizontalAdvance("Объект"));
    }
};

// Makes the main function with a QApplication, which widgets need. The include after it brings in
// the code moc generates for the test class, as a Q_OBJECT class declared in a .cpp file has no
// header to generate it from.
QTEST_MAIN(JournalWindowTest)
#include "journalwindow_test.moc"
