// The main window with its dialogs, as the program makes them: start state,
// the order in which the work unlocks, documents, hover preview, breaker
// buttons, and the worked example on the real clock.

#include "appsetup.h"
#include "diagram.h"
#include "journaltablemodel.h"
#include "journalwindow.h"
#include "menupaths.h"
#include "numericedit.h"
#include "numtext.h"
#include "trainerwindows.h"
#include "qttimerdriver.h"
#include "testsupport.h"
#include "inputerrordialog.h"
#include "mainwindow.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "assignmentdialog.h"
#include "aboutdialog.h"
#include "virtualclock.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace parvel;
using parvel::testing::RecordingDesktop;

namespace {

// The program with its real timers and a desktop that only records.
struct Program
{
    kit::QtTimerDriver realTimers;
    kit::VirtualClock clock;
    RecordingDesktop desktop;
    TrainerWindows windows;
    MainWindow &w;

    // On the real clock unless the test moves time itself.
    explicit Program(bool virtualTime = false)
        : windows(desktop, virtualTime ? static_cast<kit::TimerDriver &>(clock) : realTimers)
        , w(*windows.mainWindow)
    {
        w.show();
    }

    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    void acceptVariant(int variant)
    {
        w.menuRabotaZadan->trigger();
        click(windows.assignment->understoodButton);
        w.ToolButton5->trigger();
        click(windows.variant->variantButtons[static_cast<std::size_t>(variant)]);
        click(windows.variant->acceptButton);
    }

    void acceptSettings(const QString &first, const QString &second)
    {
        w.ToolButton6->trigger();
        windows.settings->Israb1->setText(first);
        windows.settings->Israb2->setText(second);
        click(windows.settings->acceptButton);
    }

    // Variant 0, settings 1 and 1,5 with both sets, "Защита" selected.
    void armWorkedExample()
    {
        acceptVariant(0);
        acceptSettings("1", "1,5");
        click(w.RBZ);
    }

    QStringList displays() const
    {
        return {w.TOK1->text(), w.TOK2->text(), w.TokQ[1]->text(), w.TokQ[2]->text(), w.TokQ[3]->text(),
                w.TokQ[4]->text()};
    }

    QList<QColor> breakerColors() const
    {
        QList<QColor> colors;
        for (int n = 1; n <= 5; ++n)
            colors.append(w.Q[n]->color());
        return colors;
    }
};

int visibleToolButtons(QToolBar *bar, bool separators)
{
    int count = 0;
    for (QAction *action : bar->actions())
        if (action->isVisible() && action->isSeparator() == separators)
            ++count;
    return count;
}

QStringList visibleItems(QMenu *menu)
{
    QStringList items;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

QMenu *menuNamed(QMainWindow &w, const QString &title)
{
    for (QAction *action : w.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// Controls that overlie the diagram picture by design.
bool drawnOnThePicture(const QWidget *w)
{
    return qobject_cast<const diagram::Picture *>(w) || qobject_cast<const diagram::Marker *>(w)
           || qobject_cast<const diagram::Lead *>(w) || qobject_cast<const diagram::FaultSign *>(w);
}

// Every visible control lies inside its parent, overlaps none of its
// siblings, and shows its whole caption.
QStringList layoutFaults(QWidget *root)
{
    QStringList faults;
    const auto name = [](const QWidget *w) {
        const QString caption = w->accessibleName();
        return w->objectName() + (caption.isEmpty() ? QString() : QLatin1Char('"') + caption + QLatin1Char('"'));
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *parent : widgets) {
        if (!parent->isVisible() || qobject_cast<QToolBar *>(parent) || qobject_cast<QMenuBar *>(parent))
            continue;
        QList<QWidget *> children;
        for (QObject *o : parent->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible() && !w->isWindow())
                children.append(w);
        for (int i = 0; i < children.size(); ++i) {
            QWidget *a = children[i];
            if (!parent->rect().contains(a->geometry()))
                faults.append(name(a) + " sticks out of " + name(parent));
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget *b = children[j];
                if (drawnOnThePicture(a) && drawnOnThePicture(b))
                    continue;
                if (qobject_cast<diagram::Picture *>(a) || qobject_cast<diagram::Picture *>(b))
                    continue;
                if (a->geometry().intersects(b->geometry()))
                    faults.append(name(a) + " overlaps " + name(b));
            }
            QString text;
            if (auto *label = qobject_cast<QLabel *>(a); label && label->textFormat() != Qt::RichText)
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(a))
                text = button->text();
            const int needed = a->fontMetrics().horizontalAdvance(text)
                               + (qobject_cast<QRadioButton *>(a) || qobject_cast<QCheckBox *>(a) ? 20 : 0);
            if (!text.isEmpty() && needed > a->width())
                faults.append(name(a) + QStringLiteral(" clips its caption (%1 > %2)").arg(needed).arg(a->width()));
        }
    }
    return faults;
}

QList<QColor> repeated(const QColor &c, int n)
{
    return QList<QColor>(n, c);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void startState()
    {
        Program t;
        MainWindow &w = t.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Поперечная дифференциальная защита"));
        QCOMPARE(w.centralWidget()->size(), QSize(608, 386));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

        QCOMPARE(visibleItems(menuNamed(w, "Отчет")), (QStringList{"Новый", "Открыть", "-", "Выход"}));
        QCOMPARE(visibleItems(menuNamed(w, "Работа")), (QStringList{"Задание", "-", "Проверка защиты", "-", "Журнал"}));
        QCOMPARE(visibleItems(menuNamed(w, "Помощь")), (QStringList{"Работа с программой", "-", "О программе"}));
        QCOMPARE(visibleToolButtons(w.ToolBar1, false), 6);
        QCOMPARE(visibleToolButtons(w.ToolBar1, true), 4);
        QCOMPARE(w.ToolBar1->actions().last()->toolTip(), QStringLiteral("Журнал событий и замеров"));
        QCOMPARE(w.ToolBar1->iconSize(), QSize(32, 32));
        QCOMPARE(w.ToolBar1->widgetForAction(w.ToolButton1)->size(), QSize(39, 38));
        QCOMPARE(w.ToolButton1->toolTip(), QStringLiteral("Новый отчет"));

        QVERIFY(!w.PanelRis->isEnabled());
        QVERIFY(w.panelKZ->isHidden());
        QVERIFY(w.PanelPrib->isHidden());
        QVERIFY(w.sbros->isHidden());
        QVERIFY(w.SpeedButton1->isVisible());
        QCOMPARE(t.displays(), QStringList(6, QStringLiteral("0")));
        QCOMPARE(t.breakerColors(), repeated(palette::silver, 5));
        QCOMPARE(w.RZ1->color(), palette::grey);
        QCOMPARE(w.RZ2->color(), palette::grey);
        QVERIFY(w.RBIz->isChecked());
        QVERIFY(!w.RBZ->isEnabled());
        QVERIFY(w.RadioButton1->isChecked());
        for (int n = 1; n <= 5; ++n)
            QVERIFY(!w.closeButton[n]->isChecked() && !w.openButton[n]->isChecked());
        for (int k = 1; k <= 7; ++k)
            QVERIFY(w.K[k]->isHidden() && w.LK[k]->isHidden() && w.Kz[k]->isHidden());
    }

    void layoutIsClean()
    {
        Program t;
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(t.w.closeButton[n]);
        t.click(t.w.faultButton[3]); // "Сброс" shows, K3 is applied
        QVERIFY(t.w.sbros->isVisible());
        QCOMPARE(layoutFaults(&t.w), QStringList{});
        for (QWidget *dialog : std::initializer_list<QWidget *>{t.windows.assignment, t.windows.variant,
                                                                 t.windows.inputError, t.windows.settings,
                                                                 t.windows.about}) {
            dialog->show();
            QCOMPARE(layoutFaults(dialog), QStringList{});
            dialog->hide();
        }
    }

    // The one-line diagram at its own size: each conductor crosses a row or
    // column of pixels as solid black, not as a grey smear over two pixels.
    void diagramLinesAreCrisp_data()
    {
        QTest::addColumn<QPoint>("from"); // diagram panel coordinates
        QTest::addColumn<QPoint>("to");
        QTest::newRow("line 1") << QPoint(300, 66) << QPoint(300, 78);
        QTest::newRow("line 2") << QPoint(300, 157) << QPoint(300, 169);
        QTest::newRow("load feeder") << QPoint(540, 111) << QPoint(540, 123);
        QTest::newRow("set 1 wiring") << QPoint(154, 105) << QPoint(176, 105);
        QTest::newRow("set 1 tap") << QPoint(178, 82) << QPoint(178, 94);
        QTest::newRow("set 2 wiring") << QPoint(407, 110) << QPoint(429, 110);
        QTest::newRow("set 2 tap") << QPoint(400, 111) << QPoint(400, 123);
    }
    void diagramLinesAreCrisp()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Program t;
        auto *picture = t.w.PanelRis->findChild<diagram::Picture *>();
        QVERIFY(picture);
        QImage image(picture->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        picture->render(&image);
        const QPoint origin = picture->pos();
        int dark = 0;
        int grey = 0;
        const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
        for (QPoint at = from; at != to + step; at += step) {
            const int lightness = QColor(image.pixel(at - origin)).lightness();
            dark += lightness < 0x40;
            grey += lightness >= 0x40 && lightness < 0xC0;
        }
        QVERIFY2(dark > 0, "no conductor crossed");
        QCOMPARE(grey, 0);
    }

    // The hover markers and their lines stand on the conductors at the
    // places of the window design (diagram panel coordinates).
    void faultMarkersStandOnTheLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        const std::pair<int, QPoint> corners[] = {{1, {200, 62}},  {2, {280, 62}},  {3, {360, 62}}, {4, {200, 153}},
                                                  {5, {280, 153}}, {6, {360, 153}}, {7, {536, 108}}};
        for (const auto &[k, corner] : corners) {
            QTest::addRow("K%d", k) << QStringLiteral("K%1").arg(k) << QRect(corner, QSize(20, 20));
            QTest::addRow("LK%d", k) << QStringLiteral("LK%1").arg(k) << QRect(corner, QSize(20, 20));
        }
    }
    void faultMarkersStandOnTheLines()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Program t;
        auto *mark = t.w.PanelRis->findChild<QWidget *>(name);
        QVERIFY(mark);
        QCOMPARE(mark->geometry(), geometry);
        QCOMPARE(mark->accessibleName(), name);

        // The conductor drawn on the picture crosses the mark's box.
        auto *picture = t.w.PanelRis->findChild<diagram::Picture *>();
        QImage image(picture->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        picture->render(&image);
        int dark = 0;
        for (int y = geometry.top(); y <= geometry.bottom(); ++y)
            dark += QColor(image.pixel(QPoint(geometry.left() + 1, y) - picture->pos())).lightness() < 0x40;
        QVERIFY2(dark > 0, "no conductor under the mark");

        // Shown, the line is drawn in red where the conductor runs.
        mark->show();
        QImage shown(mark->size(), QImage::Format_ARGB32);
        shown.fill(Qt::transparent);
        mark->render(&shown, {}, {}, QWidget::RenderFlags());
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += QColor::fromRgba(shown.pixel(x, y)) == palette::red;
        QVERIFY2(red > 0, "nothing red drawn");
    }

    void windowsAreMadeOnceInOrderAndOnlyTheMainOneShows()
    {
        Program t;
        QStringList order;
        for (QObject *child : t.w.children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isWindow())
                order.append(QString::fromLatin1(widget->metaObject()->className()));
        // The journal window belongs to the main window and comes first.
        QCOMPARE(order, (QStringList{"kit::journal::JournalWindow", "parvel::AssignmentDialog", "parvel::VariantDialog",
                                     "parvel::InputErrorDialog", "parvel::ProtectionSettingsPanel", "parvel::AboutDialog"}));
        for (QWidget *dialog : std::initializer_list<QWidget *>{t.windows.assignment, t.windows.variant,
                                                                 t.windows.inputError, t.windows.settings,
                                                                 t.windows.about})
            QVERIFY(!dialog->isVisible());
    }

    void assignmentNamesRealMenuItems()
    {
        Program t;
        const QStringList paths = common::testing::menuPathsIn(t.windows.assignment->Image1->text());
        QCOMPARE(paths, (QStringList{"Работа → Вариант", "Работа → Настройка", "Отчет → Новый"}));
        for (const QString &path : paths)
            QVERIFY2(common::testing::menuBarHas(*t.w.menuBar(), path), qPrintable(path));
    }

    void theWorkUnlocksInOrder()
    {
        Program t;
        MainWindow &w = t.w;
        w.ToolButton4->trigger();
        QVERIFY(t.windows.assignment->isVisible());
        QVERIFY(w.isEnabled()); // not blocked
        t.click(t.windows.assignment->understoodButton);
        QVERIFY(!t.windows.assignment->isVisible());
        QVERIFY(w.menuRabotaVar->isVisible() && w.ToolButton5->isVisible());
        QVERIFY(!w.menuRabotaNastr->isVisible() && !w.ToolButton6->isVisible());

        w.menuRabotaVar->trigger();
        QVERIFY(t.windows.variant->isVisible());
        t.click(t.windows.variant->variantButtons[0]);
        t.click(t.windows.variant->acceptButton);
        QVERIFY(!t.windows.variant->isVisible());
        QVERIFY(w.PanelRis->isEnabled());
        QVERIFY(w.panelKZ->isVisible() && w.PanelPrib->isVisible());
        QVERIFY(w.menuRabotaNastr->isVisible() && w.ToolButton6->isVisible());
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(w.openButton[n]->isChecked());
            QCOMPARE(w.Slo[n]->color(), palette::red);
        }
        const ParallelLineState &s = w.model().state();
        QCOMPARE(s.Unom, 110.0);
        QCOMPARE(s.Xs, 2.2);
        QCOMPARE(s.L, 55.0);
        QCOMPARE(s.Iload, 0.087);
        QVERIFY(!w.RBZ->isEnabled());

        t.acceptSettings("1", "1,5");
        QVERIFY(w.RBZ->isEnabled());
        QVERIFY(!t.windows.settings->isVisible());
        QCOMPARE(s.Iset1, 0.0); // copied only when armed

        t.click(w.RBZ);
        QVERIFY(w.RBZ->isChecked());
        QCOMPARE(w.RZ1->color(), palette::lime);
        QCOMPARE(w.RZ2->color(), palette::lime);
        QCOMPARE(s.Iset1, 1.0);
        QCOMPARE(s.Iset2, 1.5);
    }

    // A typo in a variant field stops the acceptance before anything
    // changes; corrected, the same dialog accepts it.
    void aVariantTypoChangesNothing()
    {
        Program t;
        MainWindow &w = t.w;
        w.menuRabotaZadan->trigger();
        t.click(t.windows.assignment->understoodButton);
        w.menuRabotaVar->trigger();
        VariantDialog &var = *t.windows.variant;
        t.click(var.variantButtons[0]);
        var.Edit3->setText(QStringLiteral("5,,5"));
        {
            QStringList seen;
            parvel::testing::ModalAnswerer answerer(parvel::testing::readMessage(seen));
            t.click(var.acceptButton);
            QCOMPARE(seen, QStringList{QStringLiteral("\"5,,5\" не является числом")});
        }
        const ParallelLineState &s = w.model().state();
        QCOMPARE(s.Unom, 0.0);
        QCOMPARE(s.Xs, 0.0);
        QCOMPARE(t.breakerColors(), repeated(palette::silver, 5));
        QVERIFY(!w.PanelRis->isEnabled());
        QVERIFY(w.panelKZ->isHidden() && !w.menuRabotaNastr->isVisible());
        QVERIFY(var.isVisible() && !var.Edit3->isReadOnly() && var.cancelButton->isVisible());

        var.Edit3->setText(QStringLiteral("55"));
        t.click(var.acceptButton);
        QCOMPARE(s.Unom, 110.0);
        QCOMPARE(s.L, 55.0);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        QVERIFY(w.PanelRis->isEnabled());
    }

    void acceptingTheVariantAgainOnlyShowsTheBreakersOpen()
    {
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        const QStringList shown = t.displays();

        w.menuRabotaVar->trigger();
        VariantDialog &var = *t.windows.variant;
        QVERIFY(var.isVisible());
        QCOMPARE(var.Edit4->text(), QStringLiteral("0,087"));
        QVERIFY(var.Edit4->isReadOnly());
        QVERIFY(var.cancelButton->isHidden());
        t.click(var.acceptButton);
        QVERIFY(!var.isVisible());
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(w.openButton[n]->isChecked());
            QCOMPARE(w.Slo[n]->color(), palette::red);
            QCOMPARE(w.Slv[n]->color(), palette::lime); // no opening rule ran
        }
        QCOMPARE(t.displays(), shown);
    }

    void settingsLeaveProtectionMode()
    {
        Program t;
        MainWindow &w = t.w;
        t.armWorkedExample();
        QCOMPARE(w.RZ1->color(), palette::lime);

        w.menuRabotaNastr->trigger();
        QVERIFY(w.RBIz->isChecked());
        QVERIFY(!w.RBZ->isEnabled());
        QVERIFY(t.windows.settings->isVisible());
        QCOMPARE(w.RZ1->color(), palette::lime); // until the settings are accepted
        t.click(t.windows.settings->acceptButton);
        QCOMPARE(w.RZ1->color(), palette::grey);
        QVERIFY(w.RBZ->isEnabled());
        QVERIFY(w.RBIz->isChecked());
    }

    void arming_data()
    {
        QTest::addColumn<bool>("set1");
        QTest::addColumn<bool>("set2");
        QTest::newRow("both sets") << true << true;
        QTest::newRow("set 1 only") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void arming()
    {
        QFETCH(bool, set1);
        QFETCH(bool, set2);
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        t.windows.settings->Vkl1K->setChecked(set1);
        t.windows.settings->Vkl2K->setChecked(set2);
        t.acceptSettings("1", "1,5");
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        QCOMPARE(t.breakerColors(), repeated(palette::green, 5));

        t.click(w.RBZ);
        QCOMPARE(w.RZ1->color(), set1 ? palette::lime : palette::grey);
        QCOMPARE(w.RZ2->color(), set2 ? palette::lime : palette::grey);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(w.openButton[n]->isChecked() && !w.closeButton[n]->isChecked());

        // Clicking the selected "Защита" again is no new selection: nothing is
        // opened again.
        t.click(w.closeButton[1]);
        t.click(w.RBZ);
        QCOMPARE(w.Q[1]->color(), palette::green);
    }

    void breakerButtons()
    {
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        t.click(w.closeButton[2]);
        QVERIFY(w.closeButton[2]->isChecked() && !w.openButton[2]->isChecked());
        QCOMPARE(w.Q[2]->color(), palette::green);
        QCOMPARE(w.Slv[2]->color(), palette::lime);
        QCOMPARE(w.Slo[2]->color(), palette::silver);
        // Clicked again, the button comes up; the breaker stays closed.
        t.click(w.closeButton[2]);
        QVERIFY(!w.closeButton[2]->isChecked() && !w.openButton[2]->isChecked());
        QCOMPARE(w.model().state().QCommand[2], Command::None);
        QCOMPARE(w.Q[2]->color(), palette::green);
        t.click(w.openButton[2]);
        QVERIFY(w.openButton[2]->isChecked());
        QCOMPARE(w.Q[2]->color(), palette::red);
        QCOMPARE(w.Slv[2]->color(), palette::silver);
        QCOMPARE(w.Slo[2]->color(), palette::red);
    }

    void loadCurrentsAfterClosingAll()
    {
        Program t;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(t.w.closeButton[n]);
        QCOMPARE(t.displays(), (QStringList{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));
    }

    void measurementFaults_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("twoPhase");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("K1") << 1 << false << QStringList{"28,868", " 0,000", "28,868", "0", "0", "0"};
        QTest::newRow("K1 two-phase") << 1 << true << QStringList{"25,000", " 0,000", "25,000", "0", "0", "0"};
        QTest::newRow("K3") << 3 << false << QStringList{" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"};
        QTest::newRow("K7") << 7 << false << QStringList{" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"};
    }
    void measurementFaults()
    {
        QFETCH(int, point);
        QFETCH(bool, twoPhase);
        QFETCH(QStringList, shown);
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        if (twoPhase)
            t.click(w.RadioButton2);
        t.click(w.faultButton[point]);
        QCOMPARE(t.displays(), shown);
        QVERIFY(w.Kz[point]->isVisible());
        QVERIFY(w.faultButton[point]->isChecked());
        QVERIFY(!w.panelKZ->isEnabled());
        QVERIFY(!(twoPhase ? w.RadioButton1 : w.RadioButton2)->isEnabled());
        QVERIFY(w.sbros->isHidden());
    }

    void hoverPreview()
    {
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseMove(w.faultButton[3]);
        QTRY_VERIFY(w.K[3]->isVisible() && w.LK[3]->isVisible());
        QTest::mouseMove(w.faultButton[7]);
        QTRY_VERIFY(w.K[7]->isVisible());
        QVERIFY(w.K[3]->isHidden() && w.LK[3]->isHidden());
        QVERIFY(w.Kz[7]->isHidden()); // a preview applies no fault
        QTest::mouseMove(w.panelKZ, QPoint(300, 90));
        QTRY_VERIFY(w.K[7]->isHidden() && w.LK[7]->isHidden());
        QTest::mouseMove(w.faultButton[1]);
        QTRY_VERIFY(w.K[1]->isVisible());
        QTest::mouseMove(w.centralWidget(), QPoint(580, 290));
        QTRY_VERIFY(w.K[1]->isHidden());

        // While a fault is applied the panel is locked and previews nothing.
        t.click(w.faultButton[2]);
        QTest::mouseMove(w.faultButton[5]);
        QCoreApplication::processEvents();
        QVERIFY(w.K[5]->isHidden());
        QVERIFY(w.Kz[2]->isVisible());
    }

    // A preview shows one point's marker and line and hides all others.
    void hoverShowsOnePointOnly_data()
    {
        QTest::addColumn<int>("point"); // 0: the background, no point
        for (int k = 0; k <= 7; ++k)
            QTest::addRow("%d", k) << k;
    }
    void hoverShowsOnePointOnly()
    {
        QFETCH(int, point);
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        w.faultHovered(4);
        w.faultHovered(point);
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(w.K[k]->isVisible(), k == point);
            QCOMPARE(w.LK[k]->isVisible(), k == point);
            QVERIFY(w.Kz[k]->isHidden());
        }
        QCOMPARE(w.model().state().FaultPoint, kNoFault);
    }

    // The button that applied a fault is locked with its panel; its preview
    // does not outlive the pointer leaving it.
    void aLockedPanelDropsThePreview_data()
    {
        QTest::addColumn<QString>("to");
        QTest::newRow("another fault button") << "K5B";
        QTest::newRow("the fault-kind panel") << "PanelKind";
        QTest::newRow("the instrument panel") << "PanelPrib";
        QTest::newRow("the window background") << "client";
    }
    void aLockedPanelDropsThePreview()
    {
        QFETCH(QString, to);
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseMove(w.faultButton[2]);
        QTRY_VERIFY(w.K[2]->isVisible());
        t.click(w.faultButton[2]);
        QVERIFY(!w.panelKZ->isEnabled());
        QWidget *target = to == "client" ? w.centralWidget() : w.findChild<QWidget *>(to);
        QVERIFY(target);
        QTest::mouseMove(target, to == "client" ? QPoint(580, 290) : QPoint(4, target->height() - 4));
        QTRY_VERIFY(w.K[2]->isHidden() && w.LK[2]->isHidden());
        QVERIFY(w.Kz[2]->isVisible());
        QCOMPARE(w.model().state().FaultPoint, 2);
    }

    void documents_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("opened"); // relative to the start directory; "" for nothing
        QTest::newRow("new report") << "menuOtchetNov" << QStringList{} << "" << "Report/Report3.doc";
        QTest::newRow("new report from the tool bar") << "ToolButton1" << QStringList{} << ""
                                                      << "Report/Report3.doc";
        QTest::newRow("help: the named file first") << "menuPomRab"
                                                    << QStringList{"Help/PARVEL.chm", "Help/PARVEL.html"} << ""
                                                    << "Help/PARVEL.chm";
        QTest::newRow("help: readable stand-in") << "ToolButton8" << QStringList{"Help/PARVEL.html"} << ""
                                                 << "Help/PARVEL.html";
        QTest::newRow("open report") << "menuOtchetOtkr" << QStringList{} << "/tmp/mine.doc" << "/tmp/mine.doc";
        QTest::newRow("open report cancelled") << "ToolButton2" << QStringList{} << "" << "";
    }
    void documents()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, present);
        QFETCH(QString, choice);
        QFETCH(QString, opened);
        QTemporaryDir start;
        QTemporaryDir later;
        QVERIFY(start.isValid() && later.isValid());
        QDir(start.path()).mkpath("Help");
        for (const QString &file : present) {
            QFile f(start.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString previous = QDir::currentPath();
        QDir::setCurrent(start.path());
        Program t;
        // The paths stay where they were when the window was made.
        QDir::setCurrent(later.path());
        t.desktop.reportAnswer = choice;
        const std::map<QString, QAction *> actions{
            {"menuOtchetNov", t.w.menuOtchetNov}, {"ToolButton1", t.w.ToolButton1},
            {"menuPomRab", t.w.menuPomRab},       {"ToolButton8", t.w.ToolButton8},
            {"menuOtchetOtkr", t.w.menuOtchetOtkr}, {"ToolButton2", t.w.ToolButton2}};
        actions.at(action)->trigger();
        QDir::setCurrent(previous);
        const QStringList expected =
            opened.isEmpty() ? QStringList{}
                             : QStringList{QDir::isAbsolutePath(opened) ? opened : QDir(start.path()).filePath(opened)};
        QCOMPARE(t.desktop.opened, expected);
        const bool chooses = action.contains("Otkr") || action == "ToolButton2";
        QCOMPARE(t.desktop.reportQuestions.size(), chooses ? 1 : 0);
        if (chooses) {
            const kit::ReportQuestion &question = t.desktop.reportQuestions.constFirst();
            QCOMPARE(question.title, QStringLiteral("Открыть отчет"));
            QCOMPARE(question.startDir, QDir::homePath());
            QCOMPARE(question.filter, QStringLiteral("текстовые (*.doc)"));
        }
    }

    void closeEndsTheMainWindow_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Закрыть") << false;
        QTest::newRow("Выход") << true;
    }
    void closeEndsTheMainWindow()
    {
        QFETCH(bool, fromMenu);
        Program t;
        if (fromMenu)
            t.w.menuOtchetV->trigger();
        else
            t.click(t.w.SpeedButton1);
        QVERIFY(!t.w.isVisible());
    }

    void tripSequenceOnAVirtualClock_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<QStringList>("endDisplays");
        QTest::addColumn<QString>("endBreakers"); // symbols of Q1 … Q5: o open, c closed
        const QStringList line2Load{"0,087", "0,087", "0", " 0,087", "0", " 0,087"};
        const QStringList line1Load{"0,087", "0,087", " 0,087", "0", " 0,087", "0"};
        QTest::newRow("K1: Q1 at once, Q3 after 600 ms") << 1 << line2Load << "ococc";
        QTest::newRow("K2: Q1 and Q3 at once") << 2 << QStringList{" 0,087", " 0,087", "0", " 0,087", "0", " 0,087"}
                                              << "ococc";
        QTest::newRow("K3: Q3 at once, Q1 after 600 ms") << 3 << line2Load << "ococc";
        QTest::newRow("K4: Q2 at once, Q4 after 600 ms") << 4 << line1Load << "cococ";
        QTest::newRow("K5: Q2 and Q4 at once") << 5 << QStringList{" 0,087", " 0,087", " 0,087", "0", " 0,087", "0"}
                                              << "cococ";
        QTest::newRow("K6: Q4 at once, Q2 after 600 ms") << 6 << line1Load << "cococ";
        QTest::newRow("K7: no set acts") << 7 << QStringList{" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}
                                         << "ccccc";
    }
    void tripSequenceOnAVirtualClock()
    {
        QFETCH(int, point);
        QFETCH(QStringList, endDisplays);
        QFETCH(QString, endBreakers);
        Program t(true);
        MainWindow &w = t.w;
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        t.click(w.faultButton[point]);
        t.clock.advance(600);
        QCOMPARE(t.clock.runningCount(), 0);
        QString breakers;
        for (int n = 1; n <= 5; ++n)
            breakers += w.Q[n]->color() == palette::red ? QLatin1Char('o') : QLatin1Char('c');
        QCOMPARE(breakers, endBreakers);
        QCOMPARE(t.displays(), endDisplays);
        const bool acted = point != 7;
        QCOMPARE(w.RZ1->color(), acted ? palette::yellow : palette::lime);
        QCOMPARE(w.RZ2->color(), acted ? palette::yellow : palette::lime);
        QCOMPARE(w.Kz[point]->isVisible(), !acted);
        QCOMPARE(w.panelKZ->isEnabled(), acted);
    }

    void journalShowsTheWorkedExampleLive()
    {
        Program t(true);
        MainWindow &w = t.w;
        w.journalWindow()->present();
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        t.click(w.faultButton[1]);
        t.clock.advance(600);

        const QAbstractItemModel *events = w.journalWindow()->model(kit::journal::JournalWindow::EventsTab);
        QList<QStringList> rows;
        for (int r = 0; r < events->rowCount(); ++r)
            rows << QStringList{events->index(r, 0).data().toString(), events->index(r, 2).data().toString(),
                                events->index(r, 3).data().toString()};
        QCOMPARE(rows.first(), (QStringList{"", "", "Принят вариант 0"}));
        QVERIFY(rows.contains(QStringList{"", "", "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА"}));
        QVERIFY(rows.contains(QStringList{"0", "Q1", "Отключён действием 1 пк"}));
        QCOMPARE(rows.last(), (QStringList{"600", "K1", "КЗ отключено выключателем Q3"}));
    }

    void workedExampleOnTheRealClock()
    {
        Program t;
        MainWindow &w = t.w;
        t.armWorkedExample();
        QCOMPARE(w.RZ1->color(), palette::lime);
        QCOMPARE(w.RZ2->color(), palette::lime);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n)
            t.click(w.closeButton[n]);
        QCOMPARE(t.displays(), (QStringList{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));

        QElapsedTimer clock;
        clock.start();
        t.click(w.faultButton[1]);
        // Set 1 opened Q1 at once; the back-fed current shows, set 2 waits.
        QCOMPARE(t.displays(), (QStringList{" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}));
        QCOMPARE(t.breakerColors(),
                 (QList<QColor>{palette::red, palette::green, palette::green, palette::green, palette::green}));
        QVERIFY(w.closeButton[1]->isChecked()); // a trip leaves the switch alone
        QCOMPARE(w.RZ1->color(), palette::yellow);
        QCOMPARE(w.RZ2->color(), palette::yellow);
        QVERIFY(w.sbros->isVisible());
        QVERIFY(w.Kz[1]->isVisible());
        QVERIFY(!w.panelKZ->isEnabled());
        QVERIFY(!w.RadioButton2->isEnabled());

        // 600 ms later Timer2 opens Q3 and the fault loses its supply.
        QTRY_VERIFY_WITH_TIMEOUT(w.Kz[1]->isHidden(), 5000);
        QVERIFY2(clock.elapsed() >= 590, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(t.displays(), (QStringList{"0,087", "0,087", "0", " 0,087", "0", " 0,087"}));
        QCOMPARE(w.Q[3]->color(), palette::red);
        QVERIFY(w.panelKZ->isEnabled());
        QVERIFY(w.RadioButton2->isEnabled());
        QVERIFY(!w.faultButton[1]->isChecked());

        t.click(w.sbros);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        QCOMPARE(w.RZ1->color(), palette::lime);
        QVERIFY(w.sbros->isHidden());
    }

    void displaysShowNoNumberTheyCannotHold_data()
    {
        QTest::addColumn<QStringList>("variant"); // Edit1 … Edit4
        QTest::addColumn<int>("fault");           // 0: none
        QTest::addColumn<QStringList>("expected");

        const QString huge(308, u'9');
        QTest::newRow("huge voltage: fault current too large for the displays")
            << QStringList{huge, "2,2", "55", "0,087"} << 1
            << QStringList{"∞", " 0,000", "∞", "0", "0", "0"};
        QTest::newRow("huge voltage on no reactance: unbounded")
            << QStringList{huge, "0,0", "55", "0,087"} << 1
            << QStringList{"∞", " 0,000", "∞", "0", "0", "0"};
        QTest::newRow("long load current: fewer digits")
            << QStringList{"110", "2,2", "55", "0,123456789"} << 0
            << QStringList{"0", "0", "0,061728", "0,061728", "0,061728", "0,061728"};
        QTest::newRow("huge load current: its exponent form")
            << QStringList{"110", "2,2", "55", "123456789123"} << 0
            << QStringList{"0", "0", "6,173E10", "6,173E10", "6,173E10", "6,173E10"};
    }

    // Every breaker closed in order, then the fault if any.
    void displaysShowNoNumberTheyCannotHold()
    {
        QFETCH(QStringList, variant);
        QFETCH(int, fault);
        QFETCH(QStringList, expected);
        Program t;
        t.acceptVariant(0);
        t.w.ToolButton5->trigger();
        const std::array<QLineEdit *, 4> fields{t.windows.variant->Edit1, t.windows.variant->Edit2,
                                                t.windows.variant->Edit3, t.windows.variant->Edit4};
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(variant[static_cast<qsizetype>(i)]);
        t.click(t.windows.variant->acceptButton);
        for (int n = 1; n <= 5; ++n)
            t.click(t.w.closeButton[n]);
        if (fault)
            t.click(t.w.faultButton[fault]);
        QCOMPARE(t.displays(), expected);
        for (const QLabel *display : {static_cast<QLabel *>(t.w.TOK1), static_cast<QLabel *>(t.w.TOK2),
                                      static_cast<QLabel *>(t.w.TokQ[1]), static_cast<QLabel *>(t.w.TokQ[2]),
                                      static_cast<QLabel *>(t.w.TokQ[3]), static_cast<QLabel *>(t.w.TokQ[4])})
            QVERIFY2(display->fontMetrics().horizontalAdvance(display->text()) <= display->contentsRect().width(),
                     qPrintable(display->objectName()));
    }

    // Each display's width in characters is what its widget holds at its
    // font: that many of the widest characters fit, one more does not.
    void displayWidthsAreTheDisplaysOwn()
    {
        Program t;
        const std::pair<QLabel *, common::DisplayWidth> displays[] = {
            {t.w.TOK1, common::display::kSetCurrent},
            {t.w.TOK2, common::display::kSetCurrent},
            {t.w.TokQ[1], common::display::kBreakerCurrent},
            {t.w.TokQ[4], common::display::kBreakerCurrent},
        };
        for (const auto &[display, width] : displays) {
            const QFontMetrics metrics = display->fontMetrics();
            const int room = display->contentsRect().width();
            QVERIFY2(metrics.horizontalAdvance(QString(width.characters, u'0')) <= room,
                     qPrintable(display->objectName()));
            QVERIFY2(metrics.horizontalAdvance(QString(width.characters + 1, u'0')) > room,
                     qPrintable(display->objectName()));
        }
        QVERIFY(common::display::kParallelLineCurrent.characters <= common::display::kSetCurrent.characters);
        QVERIFY(common::display::kParallelLineCurrent.characters <= common::display::kBreakerCurrent.characters);
    }
};

int runProtectionCheckTest(int argc, char **argv);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    int status = 0;
    {
        MainWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runProtectionCheckTest(argc, argv);
    return status;
}

#include "mainwindow_test.moc"
