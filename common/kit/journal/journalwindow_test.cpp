#include "journalicon.h"
#include "journaltablemodel.h"
#include "journalwindow.h"

#include "kit/save/savefaults.h"
#include "kit/save/savefile.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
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
    MessageAnswerer(const QString &name, const QString &button)
    {
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, name, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != name)
                return;
            shown = box->text();
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button)
                    b->click();
            poll->stop();
            poll->deleteLater();
        });
        poll->start();
    }
    QString shown;
    QString title;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class JournalWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Journal> journal;
    std::unique_ptr<JournalWindow> window;
    QString chooserSuggested;
    QString chooserAnswer;

    void fill()
    {
        journal->events.record(event::breakerClosed(1, Cause::Hand));
        journal->events.record(event::faultApplied(1, FaultKind::ThreePhase));
        journal->events.record(event::pickedUp(relay(1), 5.052, 0.1));
        journal->events.record(event::timerStarted(relay(1), 1600));
        for (const char *value : {" 0,040", " 5,052", "-0,230"}) {
            Reading r;
            r.closedBreakers = {1, 2};
            r.values = {value, "0"};
            journal->measurements.offer(r);
        }
    }
    void select(JournalWindow::Tab tab, std::initializer_list<int> rows)
    {
        window->setCurrentTab(tab);
        QTableView *view = window->view(tab);
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    RowTable &table(JournalWindow::Tab tab)
    {
        return tab == JournalWindow::EventsTab ? static_cast<RowTable &>(journal->events)
                                               : static_cast<RowTable &>(journal->measurements);
    }

private slots:
    void init()
    {
        journal = std::make_unique<Journal>(std::vector<std::string>{"РЗ 1", "РЗ 2"}, 2);
        journal->events.setWallClock([] { return std::int64_t{0}; });
        journal->measurements.setWallClock([] { return std::int64_t{0}; });
        window = std::make_unique<JournalWindow>(*journal);
        window->setFileChooser([this](QWidget *, const QString &suggested) {
            chooserSuggested = suggested;
            return chooserAnswer;
        });
        chooserSuggested.clear();
        chooserAnswer.clear();
    }
    void cleanup()
    {
        window.reset();
        journal.reset();
    }

    void tabsAndButtonsSpeakRussian()
    {
        // The window makes its contents when it is first shown.
        window->show();
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("journalTabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("События"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Замеры"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Журнал"));
        QStringList captions;
        for (const char *name : {"journalSave", "journalCopy", "journalDelete", "journalClear", "journalClose"})
            captions << window->findChild<QPushButton *>(QString::fromLatin1(name))->text();
        QCOMPARE(captions, (QStringList{"Сохранить…", "Копировать", "Удалить строки", "Очистить", "Закрыть"}));
        QCOMPARE(window->model(JournalWindow::EventsTab)->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Событие"));
    }

    void deletingIsOfferedOnlyForSelectedReadings()
    {
        fill();
        window->show();
        auto *remove = window->findChild<QPushButton *>(QStringLiteral("journalDelete"));
        window->setCurrentTab(JournalWindow::EventsTab);
        QVERIFY(!remove->isVisible());
        window->setCurrentTab(JournalWindow::MeasurementsTab);
        QVERIFY(remove->isVisible());
        QVERIFY(!remove->isEnabled());
        select(JournalWindow::MeasurementsTab, {1});
        QVERIFY(remove->isEnabled());
    }

    void rowsFollowTheJournalLive()
    {
        JournalTableModel *events = window->model(JournalWindow::EventsTab);
        JournalTableModel *readings = window->model(JournalWindow::MeasurementsTab);
        QAbstractItemModelTester eventsTester(events, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester readingsTester(readings, QAbstractItemModelTester::FailureReportingMode::QtTest);

        fill();
        QCOMPARE(events->rowCount(), 4);
        QCOMPARE(readings->rowCount(), 3);
        QCOMPARE(events->data(events->index(2, 3)).toString(), QStringLiteral("Пуск: ток 5,052 кА, уставка 0,1 кА"));
        QCOMPARE(events->data(events->index(2, 1)).toString(), text(journal->events.cell(2, 1)));
        QCOMPARE(readings->data(readings->index(1, 1)).toString(), QStringLiteral("5,052"));
        QCOMPARE(readings->data(readings->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>()
                     & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);

        journal->measurements.erase({0, 2});
        QCOMPARE(readings->rowCount(), 1);
        QCOMPARE(readings->data(readings->index(0, 1)).toString(), QStringLiteral("5,052"));
        journal->events.clear();
        QCOMPARE(events->rowCount(), 0);
        journal->events.record(event::reset("СБРОС"));
        QCOMPARE(events->rowCount(), 1);
    }

    void saveWritesTheVisibleTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("События") << int(JournalWindow::EventsTab);
        QTest::newRow("Замеры") << int(JournalWindow::MeasurementsTab);
    }
    void saveWritesTheVisibleTab()
    {
        QFETCH(int, tab);
        fill();
        QTemporaryDir dir;
        chooserAnswer = dir.filePath(QStringLiteral("журнал.csv"));
        window->setCurrentTab(JournalWindow::Tab(tab));

        window->saveClicked();

        const QByteArray bytes = fileBytes(chooserAnswer);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes, QByteArray::fromStdString(toCsv(table(JournalWindow::Tab(tab)))));
        QVERIFY(bytes.contains(tab == JournalWindow::EventsTab ? "Время, мс;Время суток;Объект;Событие\r\n"
                                                               : "нагрузка;5,052;0;;все;"));
        QVERIFY(chooserSuggested.endsWith(tab == JournalWindow::EventsTab ? QStringLiteral("События.csv")
                                                                          : QStringLiteral("Замеры.csv")));
    }

    void cancellingTheSaveDialogWritesNothing()
    {
        fill();
        chooserAnswer.clear();
        window->saveClicked();
        QVERIFY(!chooserSuggested.isEmpty());
    }

    void aFailedSaveSaysWhyAndLosesNothing_data()
    {
        QTest::addColumn<int>("fault");
        for (const FaultRow &row : faultRows())
            QTest::newRow(row.name) << int(row.fault);
    }
    void aFailedSaveSaysWhyAndLosesNothing()
    {
        QFETCH(int, fault);
        fill();
        // Past Qt's 16 KiB write buffer for the large output.
        for (int i = 0; fault == int(Fault::FullDiskLarge) && i < 600; ++i)
            journal->events.record(event::timerStarted(relay(1 + i % 8), 1000 + i));
        const FaultScene scene(Fault(fault), QStringLiteral("журнал.csv"));
        QVERIFY2(scene.problem().isEmpty(), qPrintable(scene.problem()));
        window->setWindowTitle(QStringLiteral("Журнал — Максимальная токовая направленная защита"));

        MessageAnswerer answer(QStringLiteral("journalSaveError"), QStringLiteral("OK"));
        QVERIFY(!window->saveVisibleTab(scene.target()));

        QCOMPARE(answer.title, window->windowTitle());
        QVERIFY2(answer.shown.startsWith(QStringLiteral("Не удалось сохранить журнал в файл «%1»: %2.")
                                             .arg(scene.target(), scene.expectedReason())),
                 qPrintable(answer.shown + " / " + scene.how()));
        QVERIFY2(scene.damage().isEmpty(), qPrintable(scene.damage() + " / " + scene.how()));
    }

    void theSaveDialogStartsWhereTheLastSaveWent()
    {
        fill();
        window->saveClicked(); // cancelled
        QCOMPARE(chooserSuggested, kit::save::suggestedPath(QStringLiteral("События.csv")));
        QVERIFY(QFileInfo(QFileInfo(chooserSuggested).absolutePath()).isWritable());

        QTemporaryDir dir;
        chooserAnswer = dir.filePath(QStringLiteral("мой журнал.csv"));
        window->saveClicked();
        QVERIFY(QFile::exists(chooserAnswer));
        chooserAnswer.clear();
        window->setCurrentTab(JournalWindow::MeasurementsTab);
        window->saveClicked();
        QCOMPARE(chooserSuggested, QDir(dir.path()).filePath(QStringLiteral("Замеры.csv")));
    }

    void copyPutsRowsOnTheClipboard_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none selected: all") << QList<int>{} << QStringList{"нагрузка\t0,040", "нагрузка\t5,052",
                                                                           "нагрузка\t-0,230"};
        QTest::newRow("the selected, in order") << QList<int>{2, 0} << QStringList{"нагрузка\t0,040",
                                                                                   "нагрузка\t-0,230"};
    }
    void copyPutsRowsOnTheClipboard()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, lines);
        fill();
        window->setCurrentTab(JournalWindow::MeasurementsTab);
        QTableView *view = window->view(JournalWindow::MeasurementsTab);
        for (int row : selected)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);

        window->copyClicked();

        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QStringList got = mime->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(got.takeFirst(), QStringLiteral("Точка КЗ\tРЗ 1\tРЗ 2\tВид КЗ\tВключены\tВремя суток"));
        QCOMPARE(got.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(got[i].startsWith(lines[i]), qPrintable(got[i]));
        QVERIFY(mime->hasHtml());
        QCOMPARE(mime->html().count(QStringLiteral("<tr>")), lines.size() + 1);
        QVERIFY(mime->html().contains(QStringLiteral("<th>Точка КЗ</th>")));
    }

    void clearingAsksFirst_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("События, да") << int(JournalWindow::EventsTab) << "Да" << true;
        QTest::newRow("События, нет") << int(JournalWindow::EventsTab) << "Нет" << false;
        QTest::newRow("Замеры, да") << int(JournalWindow::MeasurementsTab) << "Да" << true;
        QTest::newRow("Замеры, нет") << int(JournalWindow::MeasurementsTab) << "Нет" << false;
    }
    void clearingAsksFirst()
    {
        QFETCH(int, tab);
        QFETCH(QString, answer);
        QFETCH(bool, emptied);
        fill();
        window->setCurrentTab(JournalWindow::Tab(tab));
        const std::size_t otherRows = table(JournalWindow::Tab(1 - tab)).rowCount();
        MessageAnswerer answerer(QStringLiteral("journalClearQuestion"), answer);

        window->clearClicked();

        QVERIFY(answerer.shown.startsWith(QStringLiteral("Очистить вкладку «%1»?")
                                              .arg(tab == 0 ? QStringLiteral("События") : QStringLiteral("Замеры"))));
        QCOMPARE(table(JournalWindow::Tab(tab)).rowCount() == 0, emptied);
        QCOMPARE(table(JournalWindow::Tab(1 - tab)).rowCount(), otherRows);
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
        select(JournalWindow::MeasurementsTab, {0, 2});
        if (byKey) {
            window->view(JournalWindow::MeasurementsTab)->setFocus();
            QTest::keyClick(window->view(JournalWindow::MeasurementsTab), Qt::Key_Delete);
        } else {
            window->findChild<QPushButton *>(QStringLiteral("journalDelete"))->click();
        }
        QCOMPARE(journal->measurements.rowCount(), 1u);
        QCOMPARE(journal->measurements.cell(0, 1), std::string("5,052"));
        QCOMPARE(journal->events.rowCount(), 4u);
    }

    void theWindowKeepsItsPlaceAndSizeForTheRun()
    {
        QWidget main;
        main.setGeometry(40, 40, 300, 200);
        main.show();
        JournalWindow beside(*journal, &main);
        beside.present();
        QVERIFY(beside.isVisible());
        QVERIFY(beside.isWindow());
        QVERIFY(beside.geometry().left() > main.geometry().left());
        const QRect chosen(120, 90, 640, 330);
        beside.setGeometry(chosen);
        beside.close();
        QVERIFY(!beside.isVisible());
        beside.present();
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
        int inked = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                inked += qAlpha(normal.pixel(x, y)) > 0;
        QVERIFY(inked > side * side / 3);
        QVERIFY(normal != disabled);
    }

    void theJournalCommandPresentsTheWindow()
    {
        QWidget main;
        JournalWindow beside(*journal, &main);
        QAction *action = makeJournalAction(beside, &main);
        QCOMPARE(action->text(), QStringLiteral("Журнал"));
        QVERIFY(!action->icon().isNull());
        action->trigger();
        QVERIFY(beside.isVisible());
    }

    void theLastColumnFillsTheViewAndElidesLongTexts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("longTextLength");
        QTest::newRow("events, short texts") << int(JournalWindow::EventsTab) << 0;
        QTest::newRow("events, a text far wider than the window") << int(JournalWindow::EventsTab) << 400;
        QTest::newRow("readings") << int(JournalWindow::MeasurementsTab) << 0;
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
                QVERIFY(view->columnWidth(column)
                        >= metrics.horizontalAdvance(view->model()->index(row, column).data().toString()));

        const QModelIndex newest = view->model()->index(view->model()->rowCount() - 1, last);
        QCOMPARE(newest.data(Qt::ToolTipRole).toString(), newest.data().toString());
        if (longTextLength > 0) {
            QVERIFY(newest.data(Qt::ToolTipRole).toString().contains(text(fileName)));
            QVERIFY(metrics.horizontalAdvance(newest.data().toString()) > view->columnWidth(last));
        }
    }

    void aLongJournalScrollsToItsEndAndFitsItsColumns()
    {
        window->show();
        for (int i = 0; i < 100'000; ++i)
            journal->events.record(event::timerStarted(relay(1 + i % 8), i));
        QTableView *view = window->view(JournalWindow::EventsTab);
        QCOMPARE(view->model()->rowCount(), 100'000);
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(99'999, 0))));
        QCOMPARE(view->model()->data(view->model()->index(99'999, 3)).toString(),
                 QStringLiteral("Пуск реле времени: выдержка 99999 мс"));
        const QFontMetrics metrics(view->font());
        QTRY_VERIFY(view->columnWidth(EventLog::TimeOfDay) >= metrics.horizontalAdvance("00:00:00,000"));
        QVERIFY(view->columnWidth(EventLog::Object) >= metrics.horizontalAdvance("Объект"));
    }
};

QTEST_MAIN(JournalWindowTest)
#include "journalwindow_test.moc"
