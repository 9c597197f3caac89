/*
 * Drives the check window through its public calls and its named child widgets: pages go in with
 * setPages(), and the tests read back the tables, the CSV and PDF bytes, the clipboard and the
 * files written. Many tests start from fill(), which gives a window two fixed tables, a picture, a
 * heading and an error reporter; the others build pages of the shape they need. The picture's
 * paint count and the reported errors live in the test object, and init() resets them so that they
 * belong to the test that reads them. File choosers are replaced by lambdas, and failing saves are
 * staged with the kit's fault scenes.
 */
#include "checkwindow.h"

#include "kit/save/savefaults.h"
#include "kit/save/savefile.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using kit::checkui::CheckPage;
using kit::checkui::CheckWindow;
using kit::save::faults::Fault;
using kit::save::faults::FaultRow;
using kit::save::faults::faultRows;
using kit::save::faults::FaultScene;

namespace {

// The CSV, clipboard and note tests spell these texts out in full, so a change here must be
// carried into their expected strings.
kit::tables::TextTable results()
{
    kit::tables::TextTable t;
    t.title = "Результаты";
    t.headers = {"Точка КЗ", "Вывод"};
    t.rows = {{"K1", "селективно"}, {"K2", "неселективно"}, {"K3", "не отключено"}};
    // One flag a row, parallel to rows: K1 is plain, K2 and K3 are marked.
    t.marked = {false, true, true};
    t.note = "Селективно: 1, неселективно: 1, не отключено: 1";
    return t;
}

// Has neither marks nor a note, so the CSV test also covers a table that ends with its last row.
kit::tables::TextTable second()
{
    kit::tables::TextTable t;
    t.title = "Чувствительность";
    t.headers = {"Защита", "kч"};
    t.rows = {{"РЗ 1", "2,53"}};
    // One flag a column, unlike marked, which goes by row: only the second column holds numbers.
    t.numeric = {false, true};
    return t;
}

// A file that cannot be opened reads as empty, so a missing file fails the caller's check of the
// first bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT

private:
    // Raised by the painter that fill() installs, each time the picture is drawn, on screen or
    // into a PDF.
    int m_paints = 0;
    QStringList m_errors;

    // The painter and the reporter capture this object, so it must outlive the window; the tests
    // keep their windows as locals. Calling it twice on one window hands over the same pages
    // again, which is how a refill is provoked.
    void fill(CheckWindow &w)
    {
        std::vector<CheckPage> pages;
        pages.push_back({QStringLiteral("Результаты"), QStringLiteral("checkResults"), results(), {}});
        pages.push_back({QStringLiteral("Чувствительность"), QStringLiteral("checkSensitivity"), second(),
                         [this](QPainter &p, const QRectF &area) {
                             ++m_paints;
                             p.drawRect(area.adjusted(10, 10, -10, -10));
                         }});
        // clang-format off
        w.setHeading({QStringLiteral("Тренажёр"), QStringLiteral("Вариант 1"),
                      {QStringLiteral("РЗ 1: Iсз = 2 кА"), QStringLiteral("РЗ 2: выведена")}});
        // clang-format on
        w.setPages(std::move(pages));
        // Failure texts are collected here in place of a message box, so a test can count them and
        // compare the wording.
        w.setErrorReporter([this](QWidget *, const QString &text) { m_errors << text; });
    }

private slots:
    // Qt Test calls this before each test function and again before each row of a data-driven one.
    void init()
    {
        m_paints = 0;
        m_errors.clear();
    }

    void showsEachTableWithItsMarkedRowsAndNote()
    {
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        QCOMPARE(w.tabs()->count(), 2);
        QTableWidget *t = w.findChild<QTableWidget *>(QStringLiteral("checkResults"));
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("неселективно"));
        QCOMPARE(t->item(0, 0)->background().color(), QColor(Qt::black)); // default brush, unmarked
        QCOMPARE(t->item(1, 0)->background().color(), CheckWindow::markColour());
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Вывод"));
        // The note's label is found by the page's object name with "Note" added.
        auto *note = w.findChild<QLabel *>(QStringLiteral("checkResultsNote"));
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("Селективно: 1, неселективно: 1, не отключено: 1"));
    }

    // The words are joined by spaces: 2 words make 11 characters, while 60 make 60 * 5 + 59 = 359,
    // far more than one line of the column holds.
    void theExplanationReadsWithoutScrollingSideways_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("explanationWords");
        QTest::newRow("beside the trainer, short") << 796 << 2;
        QTest::newRow("beside the trainer, long") << 796 << 60;
        QTest::newRow("narrowest, long") << 640 << 60;
        QTest::newRow("wide, long") << 1200 << 60;
    }
    void theExplanationReadsWithoutScrollingSideways()
    {
        QFETCH(int, width);
        QFETCH(int, explanationWords);
        std::string explanation;
        for (int i = 0; i < explanationWords; ++i)
            explanation += (i ? " " : "") + std::string("слово");
        kit::tables::TextTable t;
        t.headers = {"Точка КЗ", "Подействовали (время, мс)", "КЗ отключено, мс", "Пояснение"};
        t.rows = {{"K1", "РЗ 1 — 1600 мс; РЗ 2 — 2200 мс; РЗ 3 — 1100 мс", "2200", explanation},
                  {"K2", "РЗ 2 — 600 мс", "600", "да"}};
        t.numeric = {false, false, true, false};
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        std::vector<CheckPage> pages;
        pages.push_back({QStringLiteral("Результаты"), QStringLiteral("checkResults"), t, {}});
        w.setPages(std::move(pages));
        w.resize(width, 620);
        w.show();
        // Column widths and row heights follow the real viewport, so nothing is measured before
        // the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableWidget *view = w.table(0);
        const int last = view->columnCount() - 1;

        // The right edge of the last column must meet the right edge of the viewport, with neither
        // a gap nor an overflow. The comparison is retried while events run, since the layout may
        // settle only after the window is exposed.
        QTRY_COMPARE(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        // With four columns this is more than an even share of the width.
        QVERIFY(view->columnWidth(last) > view->viewport()->width() / 4);
        // The long explanation wraps: its row is as tall as its lines.
        const QFontMetrics metrics(view->font());
        // Estimates the lines from the text's width on a single line: 1000 pixels in a column of
        // 300 give 1000 / 300 + 1 = 4, and a text narrower than the column gives 1.
        const int lines = metrics.horizontalAdvance(QString::fromStdString(explanation)) / view->columnWidth(last) + 1;
        QVERIFY(view->rowHeight(0) >= lines * metrics.lineSpacing());
        QCOMPARE(view->item(0, last)->toolTip(), QString::fromStdString(explanation));
        // Numbers never break.
        QVERIFY(view->columnWidth(2) >= metrics.horizontalAdvance(QStringLiteral("2200")));
        // The file keeps the whole text on one line.
        QVERIFY(w.csvBytes().contains(QByteArray::fromStdString(explanation)));
    }

    void refillingKeepsTheVisibleTab()
    {
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        // The second tab is chosen because a window that forgot its tab would fall back to the
        // first, and a test on that one could not tell.
        w.tabs()->setCurrentIndex(1);
        fill(w);
        QCOMPARE(w.tabs()->currentIndex(), 1);
        QCOMPARE(w.findChildren<QTableWidget *>(QStringLiteral("checkResults")).size() >= 1, true);
    }

    // A run that gives the same pages refills the tables shown: the student
    // keeps the selected row and where the table was scrolled, a changed text,
    // mark and note show, and a row whose explanation grew or shrank is as
    // tall as its lines again. A run with other pages builds them anew.
    void refillingKeepsTheSelectionAndTheScrolling()
    {
        kit::tables::TextTable t;
        t.headers = {"Точка КЗ", "Пояснение"};
        // Sixty rows do not fit a window 400 pixels high, which gives the table a range to scroll
        // in.
        for (int i = 1; i <= 60; ++i)
            t.rows.push_back({"K" + std::to_string(i), "да"});
        t.note = "Итог";
        auto pagesOf = [](const kit::tables::TextTable &table) {
            std::vector<CheckPage> pages;
            pages.push_back({QStringLiteral("Результаты"), QStringLiteral("checkResults"), table, {}});
            return pages;
        };
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        w.setPages(pagesOf(t));
        w.resize(700, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Turns null when the table is deleted, so it can show both that a refill kept the widget
        // and that a rebuild removed it.
        QPointer<QTableWidget> view = w.table(0);
        view->selectRow(40);
        QScrollBar *scroll = view->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        // The middle differs from the top, where a newly built table would start, so a lost
        // position shows.
        scroll->setValue(scroll->maximum() / 2);
        const int scrolled = scroll->value();
        // Each row holds one line at this point, so this height is the measure for the later
        // checks of rows 40 and 41.
        const int oneLine = view->rowHeight(41);

        std::string explanation;
        for (int i = 0; i < 40; ++i)
            explanation += (i ? " " : "") + std::string("слово");
        // Index 41 is "K42", the row just below the selected one, so the selected row's own text
        // stays as it was.
        t.rows[41][1] = explanation;
        // The list was empty until now and must be as long as the rows before a flag in it can be
        // set.
        t.marked.assign(t.rows.size(), false);
        t.marked[41] = true;
        t.note = "Итог изменён";
        w.setPages(pagesOf(t));
        // The same widget, not an equal one: the table was refilled in place.
        QCOMPARE(w.table(0), view.data());
        QCOMPARE(scroll->value(), scrolled);
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 40);
        QCOMPARE(view->item(41, 1)->text(), QString::fromStdString(explanation));
        QCOMPARE(view->item(41, 1)->toolTip(), QString::fromStdString(explanation));
        QCOMPARE(view->item(41, 0)->background().color(), CheckWindow::markColour());
        QVERIFY(view->rowHeight(41) > oneLine);
        QCOMPARE(view->rowHeight(40), oneLine);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("checkResultsNote"))->text(), QStringLiteral("Итог изменён"));

        t.rows[41][1] = "да";
        // An empty list marks no row, so the refill has to take the old colour off as well as put
        // new ones on.
        t.marked.clear();
        w.setPages(pagesOf(t));
        QCOMPARE(view->rowHeight(41), oneLine);
        QCOMPARE(view->item(41, 0)->background().style(), Qt::NoBrush);

        // One page more is a different set of pages, so this call must rebuild rather than refill.
        std::vector<CheckPage> other = pagesOf(t);
        other.push_back({QStringLiteral("Чувствительность"), QStringLiteral("checkSensitivity"), second(), {}});
        w.setPages(std::move(other));
        // No events run between setPages() and this line, so the old table must be gone when the
        // call returns; a deferred deletion would leave the pointer set.
        QVERIFY(view.isNull());
        QCOMPARE(w.tabs()->count(), 2);
        QCOMPARE(w.table(0)->rowCount(), 60);
    }

    void savesEveryTableAsOneCsvWithOneByteOrderMark()
    {
        QTemporaryDir dir;
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        const QString path = dir.filePath(QStringLiteral("проверка.csv"));
        QVERIFY(w.saveCsv(path));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The file holds two tables, and a mark written for each of them would put a second one in
        // the middle of the text.
        QCOMPARE(bytes.count("\xEF\xBB\xBF"), 1);
        // The three bytes of the mark are skipped. After the title, the heading and the settings
        // comes an empty line, then each table with its title, headers, rows and note, with an
        // empty line between tables. The decimal comma in "2,53" needs no quotes because the
        // separator is a semicolon.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral("Проверка\r\nТренажёр — Вариант 1\r\nРЗ 1: Iсз = 2 кА\r\nРЗ 2: выведена\r\n\r\n"
                                "Результаты\r\nТочка КЗ;Вывод\r\nK1;селективно\r\nK2;неселективно\r\n"
                                "K3;не отключено\r\nСелективно: 1, неселективно: 1, не отключено: 1\r\n\r\n"
                                "Чувствительность\r\nЗащита;kч\r\nРЗ 1;2,53\r\n"));
        QVERIFY(m_errors.isEmpty());
    }

    // Crosses each fault with both file forms. The fault travels as an int, so the enum needs no
    // registration as a Qt type.
    void aFailedSaveKeepsTheEarlierFileAndSaysWhy_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("pdf");
        for (const FaultRow &row : faultRows())
            for (const bool pdf : {false, true})
                QTest::addRow("%s, %s", row.name, pdf ? "PDF" : "CSV") << int(row.fault) << pdf;
    }
    void aFailedSaveKeepsTheEarlierFileAndSaysWhy()
    {
        QFETCH(int, fault);
        QFETCH(bool, pdf);
        CheckWindow w(QStringLiteral("Проверка селективности"), QStringLiteral("Проверка"));
        fill(w);
        if (fault == int(Fault::FullDiskLarge)) {
            // Past Qt's 16 KiB write buffer in either form.
            std::vector<CheckPage> pages;
            kit::tables::TextTable t = results();
            // A line such as "K0;селективно" takes 3 + 20 bytes and 2 for its end, so 800 of them
            // come to at least 20000 bytes, above the 16384 of the buffer.
            for (int i = 0; i < 800; ++i)
                t.rows.push_back({"K" + std::to_string(i), "селективно"});
            pages.push_back({QStringLiteral("Результаты"), QStringLiteral("checkResults"), t, {}});
            w.setPages(std::move(pages));
            QVERIFY(w.csvBytes().size() > 16 * 1024);
        }
        const FaultScene scene(Fault(fault), pdf ? QStringLiteral("проверка.pdf") : QStringLiteral("проверка.csv"));
        // A scene that could not be staged would make the outcome of the save meaningless, so this
        // is checked before saving.
        QVERIFY2(scene.problem().isEmpty(), qPrintable(scene.problem()));

        QVERIFY(!(pdf ? w.savePdf(scene.target()) : w.saveCsv(scene.target())));

        QCOMPARE(m_errors.size(), 1);
        // Only the beginning is compared, because more words may follow the reason, as "Файл не
        // создан." does in the next test.
        QVERIFY2(m_errors[0].startsWith(QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                                            .arg(scene.target(), scene.expectedReason())),
                 qPrintable(m_errors[0] + " / " + scene.how()));
        QVERIFY2(scene.damage().isEmpty(), qPrintable(scene.damage() + " / " + scene.how()));
    }

    // Does not use fill(), whose reporter would take the message: with none set, the window shows
    // its own box. The title and the file stem differ here, so the box's caption shows which of
    // the two it took.
    void theFailureBoxIsTitledByTheWindowAndSaysWhy()
    {
        CheckWindow w(QStringLiteral("Проверка селективности"), QStringLiteral("Проверка"));
        w.setPages({{QStringLiteral("Результаты"), QStringLiteral("checkResults"), results(), {}}});
        const FaultScene scene(Fault::FolderGone, QStringLiteral("проверка.csv"));

        QVERIFY(!w.saveCsv(scene.target()));

        // Reached only if the box does not block: one run with its own event loop would hold
        // saveCsv() until somebody closed it.
        auto *box = w.findChild<QMessageBox *>(QStringLiteral("checkSaveError"));
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Проверка селективности"));
        QCOMPARE(box->text(), QStringLiteral("Не удалось сохранить файл «%1»: папка не существует. Файл не создан.")
                                  .arg(scene.target()));
        box->close();
    }

    void theSaveDialogsStartWhereTheLastSaveWent()
    {
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка селективности"));
        fill(w);
        QString suggested;
        QString answer;
        // Captures by reference, so changing `answer` between clicks changes what the next dialog
        // returns; an empty answer stands for a cancelled dialog.
        w.setFileChooser([&](QWidget *, const QString &, const QString &s, const QString &) {
            suggested = s;
            return answer;
        });
        w.findChild<QPushButton *>(QStringLiteral("checkSave"))->click(); // cancelled
        QCOMPARE(suggested, kit::save::suggestedPath(QStringLiteral("Проверка селективности.csv")));

        QTemporaryDir dir;
        answer = dir.filePath(QStringLiteral("выбранный.csv"));
        w.findChild<QPushButton *>(QStringLiteral("checkSave"))->click();
        // The next dialog is cancelled again, as only its suggestion matters. The CSV save has
        // moved the folder for the PDF command too, while the suggested name still comes from the
        // file stem and not from the name chosen before.
        answer.clear();
        w.findChild<QPushButton *>(QStringLiteral("checkPdf"))->click();
        QCOMPARE(suggested, QDir(dir.path()).filePath(QStringLiteral("Проверка селективности.pdf")));
    }

    void copiesTheSelectedRowsOrAllAsTextAndHtml()
    {
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        // Nothing is selected yet, so all rows are copied; the header row goes along in either
        // case, the title and the note do not appear in the plain text.
        w.copyVisibleTable();
        const QMimeData *all = QApplication::clipboard()->mimeData();
        QCOMPARE(all->text(), QStringLiteral("Точка КЗ\tВывод\nK1\tселективно\nK2\tнеселективно\nK3\tне отключено\n"));
        QVERIFY(all->html().contains(QStringLiteral("<th>Вывод</th>")));

        QTableWidget *t = w.table(0);
        // Row 2 is K3, a marked one, so its HTML must carry a background colour.
        t->selectRow(2);
        w.copyVisibleTable();
        // The clipboard is asked again, because the second copy replaced the data that `all`
        // points to.
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("Точка КЗ\tВывод\nK3\tне отключено\n"));
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("background-color")));
    }

    void savesAPdfWithTablesAndPicture()
    {
        QTemporaryDir dir;
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        const QString path = dir.filePath(QStringLiteral("проверка.pdf"));
        QVERIFY(w.savePdf(path));
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // This window is not shown, so the painting comes from making the PDF.
        QVERIFY(m_paints >= 1); // the picture drawn onto its own page
        // One page of tables, one of the picture.
        QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);
    }

    void thePdfSaysWhatWasCheckedOnEveryPage()
    {
        // The pages are read back by an outside program, and its absence fails the test instead of
        // skipping it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed: scripts/deps.sh installs it");
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
        fill(w);
        // A table longer than a page.
        kit::tables::TextTable longTable = results();
        // Together with the three rows of results() this makes 83, more than an A4 page takes.
        for (int i = 0; i < 80; ++i)
            longTable.rows.push_back({"K" + std::to_string(i), "каскадно"});
        std::vector<CheckPage> pages;
        pages.push_back({QStringLiteral("Длинная"), QStringLiteral("checkLong"), longTable, {}});
        // Replaces only the pages; the heading set by fill() stays and is what the pages are
        // checked for.
        w.setPages(std::move(pages));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("p.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(w.pdfBytes());
        file.close();
        QProcess p;
        // "-layout" keeps the text arranged as on the page, and "-" sends it to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        // pdftotext ends each page with a form feed, so the split gives one string a page and
        // drops the empty piece after the last.
        const QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts);
        QVERIFY(text.size() >= 2);
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        for (int i = 0; i < text.size(); ++i) {
            QVERIFY(text[i].contains(QStringLiteral("Тренажёр — Вариант 1 — ") + date));
            // The total must be known on the first page already: with three pages it reads "стр. 1
            // из 3".
            QVERIFY(text[i].contains(QStringLiteral("стр. %1 из %2").arg(i + 1).arg(text.size())));
        }
        // The settings come before the tables.
        const int settings = text[0].indexOf(QStringLiteral("РЗ 1: Iсз = 2 кА"));
        QVERIFY(settings > 0 && text[0].contains(QStringLiteral("РЗ 2: выведена")));
        // A missing title gives -1 and fails here too, since `settings` is above zero.
        QVERIFY(settings < text[0].indexOf(QStringLiteral("Результаты")));
        // The long table's header row again on its second page.
        QVERIFY(text[1].contains(QStringLiteral("Точка КЗ")) && text[1].contains(QStringLiteral("Вывод")));
    }

    void theCommandsAskForAFileAndSaveThere()
    {
        QTemporaryDir dir;
        CheckWindow w(QStringLiteral("Проверка"), QStringLiteral("Проверка селективности"));
        fill(w);
        QString suggested;
        w.setFileChooser([&](QWidget *, const QString &, const QString &s, const QString &) {
            suggested = s;
            return dir.filePath(QStringLiteral("выбранный.csv"));
        });
        w.findChild<QPushButton *>(QStringLiteral("checkSave"))->click();
        QVERIFY(suggested.endsWith(QStringLiteral("Проверка селективности.csv")));
        QVERIFY(readAll(dir.filePath(QStringLiteral("выбранный.csv"))).startsWith("\xEF\xBB\xBF"));

        // An empty name means the dialog was cancelled.
        w.setFileChooser([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        w.findChild<QPushButton *>(QStringLiteral("checkPdf"))->click(); // cancelled: nothing written
        // The one file is the CSV saved above.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void theIconIsPaintedAtAnySize()
    {
        const QIcon icon = kit::checkui::checkIcon();
        for (int size : {16, 24, 96}) {
            const QImage image = icon.pixmap(size, size).toImage();
            // QIcon may return a smaller picture than asked for, so the width is checked as well
            // as the paint.
            QCOMPARE(image.width(), size);
            int painted = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            // At size 16 more than 16 of the 256 pixels must be at least partly opaque, so an
            // empty picture or a single thin line across fails.
            QVERIFY(painted > size);
        }
    }
};

// Creates the QApplication that widgets and the clipboard need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CheckWindowTest)
#include "checkwindow_test.moc"
