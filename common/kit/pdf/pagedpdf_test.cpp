// The page form as a reader gets it: the PDF read back with pdftotext.

#include "pagedpdf.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kit::pdf::PagedPdf;

namespace {

// The pages' texts of a PDF made by `make`.
QStringList pagesOf(const std::function<void(PagedPdf &)> &make,
                    QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // The PDF is made in memory and copied to a temporary file only because pdftotext is given a
    // path. Callers get one string per page, in page order.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // This block ends the PagedPdf's life before the buffer is read, so whatever it writes up
        // to its destruction is among the bytes.
        kit::pdf::PageSetup setup;
        setup.orientation = orientation;
        setup.title = QStringLiteral("Проба");
        PagedPdf pdf(buffer, setup);
        // `make` only adds sections: finish() may be called once, and that call is made here.
        make(pdf);
        pdf.finish();
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("t.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size())
        return {};
    // Closing flushes the bytes; without it the other process could read a cut-off file.
    file.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one, which would count as a page if it were kept.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts);
}

QString table(int rows)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\"><tr><th>Точка КЗ</th><th>Вывод</th></tr>");
    for (int r = 1; r <= rows; ++r)
        html += QStringLiteral("<tr><td>строка %1</td><td>каскадно</td></tr>").arg(r);
    return html + QStringLiteral("</table>");
}

} // namespace

class PagedPdfTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() keeps Qt Test from running the other slots, so a missing
        // tool is reported once.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed: scripts/deps.sh installs it");
    }

    void everyPageHasTheHeaderAndItsNumberOfAll()
    {
        int counted = 0;
        const QStringList pages = pagesOf([&](PagedPdf &pdf) {
            counted += pdf.addHtml(QStringLiteral("<h3>Первая</h3>") + table(150), QStringLiteral("Работа — Вариант 2"));
            counted += pdf.addHtml(QStringLiteral("<h3>Вторая</h3><p>коротко</p>"), QStringLiteral("Работа — Вариант 3"));
            pdf.addPicture(
                QStringLiteral("Рисунок"), [](QPainter &p, const QRectF &area) { p.drawRect(area); },
                QStringLiteral("Работа — Вариант 3"));
            // addPicture() returns no count, and a picture takes exactly one page.
            ++counted;
        });
        // At least two pages for the 150 rows, one for the short section and one for the picture.
        QVERIFY(pages.size() >= 4);
        QCOMPARE(pages.size(), counted);
        for (int i = 0; i < pages.size(); ++i) {
            const QString number = QStringLiteral("стр. %1 из %2").arg(i + 1).arg(pages.size());
            QVERIFY2(pages[i].contains(number), qPrintable(number));
            // The short section and the picture are the last two pages. With 5 pages, indexes 0 to
            // 2 carry the first section's header and 3 and 4 the other one.
            QVERIFY(pages[i].contains(i < pages.size() - 2 ? QStringLiteral("Работа — Вариант 2")
                                                           : QStringLiteral("Работа — Вариант 3")));
        }
        QVERIFY(pages.last().contains(QStringLiteral("Рисунок")));
    }

    void aLongTableRepeatsItsHeaderRowOnTheNextPage()
    {
        const QStringList pages = pagesOf([](PagedPdf &pdf) { pdf.addHtml(table(150), QStringLiteral("Таблица")); });
        QVERIFY(pages.size() >= 2);
        // Both words occur only in the table's header row, so finding them on a later page proves
        // that the row was repeated.
        for (const QString &page : pages)
            QVERIFY(page.contains(QStringLiteral("Точка КЗ")) && page.contains(QStringLiteral("Вывод")));
        // The last row is off the first page and on the last, so the table really ran over a page
        // break.
        QVERIFY(!pages[0].contains(QStringLiteral("строка 150")));
        QVERIFY(pages.last().contains(QStringLiteral("строка 150")));
    }

    void aHeadingStaysWithItsTable()
    {
        // The heading slides down the first page line by line; wherever it
        // lands, the table's header row is on its page.
        for (int filler = 30; filler <= 70; ++filler) {
            QString html;
            for (int i = 0; i < filler; ++i)
                html += QStringLiteral("<p>абзац %1</p>").arg(i);
            html += QStringLiteral("<h3>Действие защиты</h3><p>подпись таблицы</p>") + table(20);
            // Each filler count makes and reads a PDF of its own, 41 in all.
            const QStringList pages = pagesOf([&](PagedPdf &pdf) { pdf.addHtml(html, QStringLiteral("Проба")); });
            for (const QString &page : pages)
                if (page.contains(QStringLiteral("Действие защиты")))
                    QVERIFY2(page.contains(QStringLiteral("подпись таблицы")) && page.contains(QStringLiteral("строка 1")),
                             qPrintable(QStringLiteral("%1 paragraphs before the heading").arg(filler)));
        }
    }
};

QTEST_MAIN(PagedPdfTest)
#include "pagedpdf_test.moc"
