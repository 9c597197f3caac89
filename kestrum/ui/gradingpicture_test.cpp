// The time-grading picture at the sizes a student gives the check window,
// with any delay the settings panel accepts, and the check, its tables and
// the journal with the absurd values a field takes.

#include "checkwindow.h"
#include "gradingpicture.h"
#include "journalwindow.h"
#include "numtext.h"
#include "tableforms.h"
#include "selectivitycheck.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kestrum;
using namespace kestrum::testing;

namespace {

// Graded round the ring from the feeders' t1 = 1,5 s and t2 = 0,5 s.
const QStringList kGraded{"2", "0,5", "1", "2", "0,5", "2,5", "1,5", "0,5"};

check::Switches gradedSwitches()
{
    check::Switches switches;
    for (int n : {2, 3, 4, 5})
        switches.directionalEnabled[n] = true;
    return switches;
}

check::Result gradedResult(const QStringList &times = kGraded, const check::Switches &switches = gradedSwitches())
{
    Bench bench;
    handOverSettings(bench.windows, times);
    return check::run(bench.mainWindow.trainer(), switches);
}

// What the grading table flags: relay 5 and the feeder's relay 7 out of
// service, every directional element off.
check::Result flaggedResult()
{
    check::Switches switches;
    switches.relayEnabled[5] = false;
    switches.relayEnabled[7] = false;
    return gradedResult(kGraded, switches);
}

const GradingLabel *stepLabel(const GradingLayout &layout, int chain, int relay, bool load)
{
    for (const GradingLabel &l : layout.labels)
        if (l.kind == GradingLabel::Step && l.shape >= 0) {
            const StepShape &s = layout.steps[size_t(l.shape)];
            if (s.chain == chain && s.relay == relay && s.load == load)
                return &l;
        }
    return nullptr;
}

const StepShape *shapeOf(const GradingLayout &layout, int chain, int relay, bool load)
{
    for (const StepShape &s : layout.steps)
        if (s.chain == chain && s.relay == relay && s.load == load)
            return &s;
    return nullptr;
}

QImage painted(const check::Result &result, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintGrading(p, QRectF(image.rect()), result);
    return image;
}

// What the check window gives the picture at a window size.
QSize pictureSizeAt(const check::Result &result, QSize windowSize)
{
    kit::checkui::CheckWindow window(QStringLiteral("Проверка"), QStringLiteral("Проверка"));
    std::vector<kit::checkui::CheckPage> pages;
    pages.push_back({QStringLiteral("Согласование по времени"), QStringLiteral("checkGrading"),
                     check::gradingTable(result),
                     [result](QPainter &painter, const QRectF &area) { paintGrading(painter, area, result); }});
    window.setPages(std::move(pages));
    window.resize(windowSize);
    window.show();
    QCoreApplication::processEvents();
    auto *view = window.findChild<kit::checkui::PictureView *>(QStringLiteral("checkGradingPicture"));
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("checkGrading"));
    if (!view || !table || view->geometry().intersects(table->geometry()))
        return QSize(); // the table would lie over the picture
    return view->size();
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class GradingPictureTest : public QObject {
    Q_OBJECT

private slots:
    // From the smallest window to a large screen: fonts of 9 px or more, no
    // two texts touching, every step named, what the table flags written by
    // its step, the plot growing with the window.
    void readableAtEverySize_data()
    {
        QTest::addColumn<bool>("flagged");
        QTest::newRow("graded") << false;
        QTest::newRow("relays out of service, no directional elements") << true;
    }
    void readableAtEverySize()
    {
        QFETCH(bool, flagged);
        const check::Result result = flagged ? flaggedResult() : gradedResult();
        int outOfService = 0, missing = 0;
        for (const check::GradingChain &chain : result.chains)
            for (const auto *list : {&chain.steps, &chain.loadSteps})
                for (const check::GradingStep &s : *list) {
                    outOfService += !s.inService;
                    missing += s.directionalMissing();
                }
        QCOMPARE(outOfService > 0 && missing > 0, flagged);
        double lastPlotHeight = 0;
        for (const QSize windowSize : {QSize(600, 400), QSize(1024, 768), QSize(1280, 1024)}) {
            const QSize size = pictureSizeAt(result, windowSize);
            QVERIFY(!size.isEmpty());
            const GradingLayout layout = layoutGrading(result, size);
            const QString at = QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
            QVERIFY2(layout.font.pixelSize() >= kGradingMinimumFontPx, qPrintable(at));
            for (size_t i = 0; i < layout.labels.size(); ++i) {
                const GradingLabel &a = layout.labels[i];
                QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(a.box), qPrintable(at + QLatin1Char(' ') + a.text));
                for (size_t j = i + 1; j < layout.labels.size(); ++j)
                    QVERIFY2(!a.box.intersects(layout.labels[j].box),
                             qPrintable(at + QStringLiteral(": «%1» and «%2»").arg(a.text, layout.labels[j].text)));
            }
            QCOMPARE(layout.charts.size(), size_t(2));
            for (int chain = 0; chain < 2; ++chain) {
                for (const StepShape &s : layout.steps)
                    if (s.chain == chain) {
                        const GradingLabel *label = stepLabel(layout, chain, s.relay, s.load);
                        QVERIFY2(label, qPrintable(at + QStringLiteral(": РЗ %1").arg(s.relay)));
                        QCOMPARE(label->text.contains(QStringLiteral("выведена)")), s.outOfService);
                    }
                QStringList lines;
                for (const GradingLabel &l : layout.labels)
                    if (l.chain == chain && l.kind == GradingLabel::Line)
                        lines << l.text;
                QCOMPARE(lines, (QStringList{"Л1", "Л2", "Л3"}));
                // A → B → C → A reads rightwards, A → C → B → A leftwards.
                const QLineF arrow = layout.charts[size_t(chain)].arrow;
                QVERIFY(chain == 0 ? arrow.dx() > 0 : arrow.dx() < 0);
            }
            // Each relay lacking its directional element has the warning
            // beside its step, and the picture the warning's mark.
            int warnings = 0;
            for (const GradingLabel &l : layout.labels)
                if (l.kind == GradingLabel::Warning) {
                    ++warnings;
                    QCOMPARE(l.text, QStringLiteral("нет органа направления"));
                    QVERIFY(layout.steps[size_t(l.shape)].directionalMissing);
                }
            QCOMPARE(warnings, missing);
            const QImage image = painted(result, size).convertToFormat(QImage::Format_RGB32);
            const QRgb warning = gradingWarningColour().rgb();
            bool marked = false;
            for (int y = 0; y < image.height() && !marked; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                marked = std::find(line, line + image.width(), warning) != line + image.width();
            }
            QCOMPARE(marked, missing > 0);
            const double plotHeight = layout.charts[0].plot.height();
            QVERIFY2(plotHeight > lastPlotHeight, qPrintable(at));
            lastPlotHeight = plotHeight;
        }
    }

    // Relay 3's step starts at bus B, where the feeder's step t1 stands: set
    // level with it, the feeder's step is drawn just beside it with its label,
    // never under the axis.
    void aLoadStepLevelWithARelayStepStaysVisible_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::newRow("1,5 s") << QStringLiteral("1,5");
        QTest::newRow("on the axis") << QStringLiteral("0");
    }
    void aLoadStepLevelWithARelayStepStaysVisible()
    {
        QFETCH(QString, delay);
        QStringList times = kGraded;
        times[2] = times[6] = delay; // relay 3 = t1
        const check::Result result = gradedResult(times);
        const QImage image = painted(result, QSize(1000, 600));
        const GradingLayout layout = layoutGrading(result, QSizeF(1000, 600));
        const StepShape *relay = shapeOf(layout, 0, 3, false);
        const StepShape *load = shapeOf(layout, 0, 7, true);
        QVERIFY(relay && load);
        QCOMPARE(load->line.x1(), relay->line.x1());
        QVERIFY(std::fabs(load->line.y1() - relay->line.y1()) >= 5);
        QVERIFY(load->line.y1() <= layout.charts[0].plot.bottom());
        const GradingLabel *label = stepLabel(layout, 0, 7, true);
        QVERIFY(label);
        QVERIFY(label->text.endsWith(QStringLiteral("  ") + delay + QStringLiteral(" с")));
        // The feeder's mark at its bus is its own colour, not the relay's.
        QCOMPARE(image.pixelColor(load->line.p1().toPoint()), gradingStepColour(*load));
    }

    // Whatever the delay, the picture is drawn with a bounded count of ticks;
    // one beyond the scale sits at its edge with a mark and its value.
    void anyDelayIsDrawnClippedWithItsValue_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<int>("clip");
        QTest::addColumn<QString>("value");
        QTest::newRow("10 s") << 10.0 << int(StepClip::None) << QStringLiteral("10 с");
        QTest::newRow("10^4 s") << 1e4 << int(StepClip::Above) << QStringLiteral("10000 с");
        QTest::newRow("10^9 s") << 1e9 << int(StepClip::Above) << QStringLiteral("1E9 с");
        QTest::newRow("10^300 s") << 1e300 << int(StepClip::Above) << QStringLiteral("1E300 с");
        QTest::newRow("largest") << std::numeric_limits<double>::max() << int(StepClip::Above)
                                 << QStringLiteral("1,798E308 с");
        QTest::newRow("∞") << kInf << int(StepClip::Above) << QStringLiteral("∞ с");
        QTest::newRow("NaN") << kNaN << int(StepClip::Above) << QStringLiteral("— с");
        QTest::newRow("negative") << -1e300 << int(StepClip::Below) << QStringLiteral("-1E300 с");
    }
    void anyDelayIsDrawnClippedWithItsValue()
    {
        QFETCH(double, delay);
        QFETCH(int, clip);
        QFETCH(QString, value);
        check::Result result = gradedResult();
        result.chains[0].steps[0].delayS = delay;     // relay 1
        result.chains[1].loadSteps[0].delayS = delay; // the feeder at C
        const QSize size(1024, 600);
        const QImage image = painted(result, size);
        const GradingLayout layout = layoutGrading(result, QSizeF(size));

        const StepShape *relay = shapeOf(layout, 0, 1, false);
        QVERIFY(relay);
        QCOMPARE(int(relay->clip), clip);
        QVERIFY(layout.charts[0].plot.adjusted(-1, -1, 1, 1).contains(relay->line.p1()) ||
                layout.charts[0].clipBand.contains(relay->line.p1()));
        const GradingLabel *label = stepLabel(layout, 0, 1, false);
        QVERIFY(label);
        QVERIFY2(label->text.endsWith(QStringLiteral("  ") + value), qPrintable(label->text));
        QVERIFY(label->text.size() <= 24);
        QVERIFY(stepLabel(layout, 1, 8, true));
        for (const GradingChart &chart : layout.charts)
            QVERIFY(chart.tickYs.size() <= size_t(chart.plot.height() / 9) + 1);
        if (clip != int(StepClip::None)) {
            // The mark points off the scale from the step's start.
            const double dy = clip == int(StepClip::Above) ? -3 : 3;
            QCOMPARE(image.pixelColor((relay->mark + QPointF(0, dy)).toPoint()), gradingStepColour(*relay));
            QVERIFY(!layout.charts[0].clipBand.isEmpty() || clip == int(StepClip::Below));
        }
    }

    // The widest, the smallest and a 300-digit value typed into every field
    // go through the panel, the trainer, the check (its tables and picture)
    // and the journal, each ending with texts of bounded length.
    void absurdSettingsPassEveryWindow_data()
    {
        QTest::addColumn<QString>("typed");
        for (const kit::testing::TypedNumber &number : kit::testing::extremeNumbers())
            QTest::newRow(number.name) << number.text;
        QTest::newRow("zero") << QStringLiteral("0");
    }
    void absurdSettingsPassEveryWindow()
    {
        QFETCH(QString, typed);
        Bench bench;
        bench.acceptVariant(0);
        ProtectionSettingsPanel *panel = bench.windows.settings();
        for (int n = 1; n <= 8; ++n) {
            panel->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(typed);
            panel->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(typed);
        }
        panel->show();
        QVERIFY(!panel->grab().isNull());
        panel->acceptClicked();
        QVERIFY(!panel->isVisible()); // every value converted and handed over
        QCOMPARE(bench.mainWindow.trainer().state().PickupCurrent[1], *common::parseNumber(typed.toStdString()));

        bench.mainWindow.findChild<QAction *>(QStringLiteral("MenuWorkCheck"))->trigger();
        kit::checkui::CheckWindow *window = bench.mainWindow.selectivityCheck()->window();
        QVERIFY(window && window->isVisible());
        for (int page = 0; page < window->pageCount(); ++page) {
            window->tabs()->setCurrentIndex(page);
            QVERIFY(!window->grab().isNull());
            if (QTableWidget *table = window->table(page))
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        QVERIFY2(table->item(r, c)->text().size() <= 200, qPrintable(table->item(r, c)->text().left(80)));
        }
        QVERIFY(window->csvBytes().size() < 40000);
        const GradingLayout layout = layoutGrading(bench.mainWindow.selectivityCheck()->result(), QSizeF(900, 500));
        for (const GradingLabel &l : layout.labels)
            QVERIFY2(l.text.size() <= 60, qPrintable(l.text));
        window->close();

        const auto &events = bench.mainWindow.trainer().journal().events;
        std::size_t row = events.rowCount();
        while (row > 0 && events[row - 1].kind != kit::journal::EventKind::SettingsHandedOver)
            --row;
        QVERIFY(row > 0);
        const std::string settings = events.cell(row - 1, kit::journal::EventLog::Text);
        QVERIFY2(settings.find("РЗ 1") != std::string::npos, settings.c_str());
        QVERIFY(QString::fromStdString(settings).size() <= 8 * 48);
        QVERIFY(kit::tables::toCsv(events).size() < 20000);
        kit::journal::JournalWindow *journal = bench.mainWindow.journalWindow();
        journal->show();
        QVERIFY(!journal->grab().isNull());
        journal->close();
    }
};

// Runs in the window test program, after the main window's own tests.
int runGradingPictureTest(int argc, char **argv)
{
    GradingPictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gradingpicture_test.moc"
