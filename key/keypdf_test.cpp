// The PDF as a teacher gets it: A4 pages whose text, read back with
// pdftotext, carries each variant's header.

#include "keyoutput.h"
#include "keyprogram.h"

#include "kit/save/savefaults.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace key;
using kit::save::faults::Fault;
using kit::save::faults::FaultRow;
using kit::save::faults::faultRows;
using kit::save::faults::FaultScene;
using kit::save::faults::NotAFile;
using kit::save::faults::NotAFileRow;
using kit::save::faults::notAFileRows;
using kit::save::faults::NotAFileScene;

// Checks the written key from outside: the layout tests call writeKey and read the PDF back with
// the poppler tools, while the failure tests go through runKeyProgram and look at the exit code,
// both streams and the files left behind.
class KeyPdfTest : public QObject {
    Q_OBJECT

private:
    // Gives an empty string when the tool fails, exits with a nonzero code or takes longer than a
    // minute, so the caller's checks on the text fail instead of the run hanging.
    static QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    // A failure here stops the whole class, so a missing tool shows as one clear message and not
    // as empty text in several tests.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QFAIL("pdftotext and pdfinfo (poppler-utils) are needed: scripts/deps.sh installs them");
    }

    void allVariants_data()
    {
        // The work travels as an int, a type QTest's data tables hold without registration, and is
        // cast back in the test.
        QTest::addColumn<int>("work");
        QTest::newRow("kestrum") << int(Work::Kestrum);
        QTest::newRow("parvel") << int(Work::Parvel);
    }

    void allVariants()
    {
        QFETCH(int, work);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Options o;
        o.work = Work(work);
        for (int n = 0; n <= 9; ++n)
            o.variants.push_back(n);
        const QString path = dir.filePath("key.pdf");
        QString error;
        QVERIFY2(writeKey(buildKey(o), Format::Pdf, path, &error), qPrintable(error));

        const QString info = run("pdfinfo", {path});
        const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        QVERIFY(info.contains("A4"));
        const int pageCount = pages.captured(1).toInt();

        // The contents page, then every variant on pages of its own, each
        // page headed with the variant's number.
        const QStringList text = run("pdftotext", {"-layout", path, "-"}).split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(text.size(), pageCount);
        QVERIFY(text[0].contains("Содержание"));
        // An index into `text`, where 0 is the contents, so the printed number is one higher:
        // variant 0 must begin at index 1 and be listed at page 2.
        int page = 1;
        for (int n = 0; n <= 9; ++n) {
            // Numbers have a single digit here, so looking for "Вариант 1" can't hit a longer
            // number such as 10.
            const QString header = QStringLiteral("— Вариант %1").arg(n);
            QVERIFY2(page < pageCount && text[page].contains(header), qPrintable(header));
            // The contents page names the page where the variant starts.
            QVERIFY2(QRegularExpression(QStringLiteral("Вариант %1\\s+%2\\b").arg(n).arg(page + 1))
                         .match(text[0])
                         .hasMatch(),
                     qPrintable(QStringLiteral("contents entry of variant %1").arg(n)));
            // Passes over the variant's further pages and stops at the first one headed otherwise,
            // which the next round expects to be the next variant's start.
            while (page < pageCount && text[page].contains(header))
                ++page;
        }
        // Pages left over after variant 9 would belong to no variant.
        QCOMPARE(page, pageCount);
        // The total in each header must be the final one, with the contents page counted although
        // it is inserted after the variants are laid out.
        for (int i = 0; i < pageCount; ++i)
            QVERIFY2(text[i].contains(QStringLiteral("стр. %1 из %2").arg(i + 1).arg(pageCount)), qPrintable(text[i].left(200)));
        // A worked figure of each work, read back from the PDF.
        const QString all = text.join(' ');
        // The figures are fixed texts that hold for the default coefficients, as the options above
        // set only the work and the variants.
        QVERIFY(all.contains(work == int(Work::Kestrum) ? "5,052" : "28,868"));
    }

    void tablesRunOntoPagesWithTheirHeaderRow()
    {
        // The differential check's table of fourteen faults takes more than
        // a page: each page of it starts with its header, whose words stay
        // whole.
        QTemporaryDir dir;
        Options o;
        o.work = Work::Parvel;
        o.variants = {0};
        const QString path = dir.filePath("k0.pdf");
        QVERIFY(writeKey(buildKey(o), Format::Pdf, path, nullptr));
        const QStringList pages = run("pdftotext", {"-layout", path, "-"}).split(QChar('\f'), Qt::SkipEmptyParts);
        int withCases = 0;
        for (const QString &page : pages) {
            // One word of the header row marks a page of the table; the other must then stand on
            // the same page unbroken. Were the header printed only once, a single page would be
            // counted and the check for two would fail.
            if (!page.contains(QStringLiteral("Пояснение")))
                continue;
            ++withCases;
            QVERIFY(page.contains(QStringLiteral("Подействовали")));
            QVERIFY(page.contains(QStringLiteral("стр. ")));
        }
        QVERIFY2(withCases >= 2, "the cases table on two pages or more");
        QVERIFY(pages.join(' ').contains(QStringLiteral("Зона каскадного действия")));
    }

    void oneVariantHasNoContents()
    {
        QTemporaryDir dir;
        Options o;
        // The work stays at its default, kestrum.
        o.variants = {3};
        const QString path = dir.filePath("k3.pdf");
        QVERIFY(writeKey(buildKey(o), Format::Pdf, path, nullptr));
        const QString text = run("pdftotext", {path, "-"});
        QVERIFY(text.contains("— Вариант 3"));
        QVERIFY(!text.contains("Содержание"));
        // A neighbouring variant must not slip into a key made for one.
        QVERIFY(!text.contains("Вариант 4"));
    }

    // The key as the teacher writes it: through the program's run, so the
    // exit code and what it prints are checked with the file.
    void aFailedWriteKeepsTheEarlierFileAndSaysWhy_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("format");
        // Every fault is tried with both formats, since HTML is saved from ready bytes and the PDF
        // through a callback that writes to the device.
        for (const FaultRow &row : faultRows())
            for (const char *format : {"html", "pdf"})
                QTest::addRow("%s, %s", row.name, format) << int(row.fault) << QString::fromLatin1(format);
    }
    void aFailedWriteKeepsTheEarlierFileAndSaysWhy()
    {
        QFETCH(int, fault);
        QFETCH(QString, format);
        // The format is chosen by the file's ending alone: the run below passes no --format, so
        // "ключ.html" gives HTML and "ключ.pdf" a PDF.
        const FaultScene scene(Fault(fault), QStringLiteral("ключ.") + format);
        QVERIFY2(scene.problem().isEmpty(), qPrintable(scene.problem()));
        // The differential work's HTML key of one variant stays under Qt's
        // 16 KiB write buffer; the directional work's is past it.
        const QString work = fault == int(Fault::FullDiskLarge) ? "kestrum" : "parvel";
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);

        const int code = runKeyProgram({work, "--variant", "0", "--out", scene.target()}, outStream, errStream);

        // A failed write shares its exit code with a wrong argument.
        QCOMPARE(code, kExitBadArguments);
        QVERIFY2(out.isEmpty(), qPrintable(out));
        // Only the beginning is compared, so the message may go on after the reason.
        QVERIFY2(err.startsWith(QStringLiteral("relaylab-key: Не удалось сохранить ключ в файл «%1»: %2.")
                                    .arg(scene.target(), scene.expectedReason())),
                 qPrintable(err + " / " + scene.how()));
        QVERIFY2(scene.damage().isEmpty(), qPrintable(scene.damage() + " / " + scene.how()));
    }

    void whatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        for (const NotAFileRow &row : notAFileRows())
            QTest::newRow(row.name) << int(row.kind) << QString::fromUtf8(row.reason);
    }
    void whatIsNoRegularFileIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        // The scene supplies a target that is not a regular file, and its own setup is checked
        // first, so a scene that could not be prepared isn't taken for a refusal.
        const NotAFileScene scene(NotAFile(kind), QStringLiteral("key.pdf"));
        QVERIFY2(scene.problem().isEmpty(), qPrintable(scene.problem()));
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);

        QCOMPARE(runKeyProgram({"kestrum", "--variant", "0", "--out", scene.target()}, outStream, errStream),
                 kExitBadArguments);

        // The whole error stream is compared, line end included, so a second message after the
        // refusal would fail the test.
        QCOMPARE(err, QStringLiteral("relaylab-key: Не удалось сохранить ключ в файл «%1»: %2.\n")
                          .arg(scene.target(), reason));
        QVERIFY(out.isEmpty());
        QVERIFY2(scene.damage().isEmpty(), qPrintable(scene.damage()));
    }
};

QTEST_MAIN(KeyPdfTest)
#include "keypdf_test.moc"
