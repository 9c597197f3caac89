// The main window with its dialogs, as the program makes them: start state,
// the order in which the work unlocks, documents, hover preview, breaker
// buttons, and the worked example on the real clock.

#include "appsetup.h"
#include "diagram.h"
#include "icons.h"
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
using namespace parvel::testing;

namespace {

using parvel::testing::control;

// The main window's controls, found as outside tools find them: by their
// design names, by menu path and by tool-button hint.
struct Controls {
    // The members are filled by lookup in this constructor, so it needs a window whose child
    // widgets, menus and tool bar are already built. Searches start from the nearest known panel:
    // breaker symbols from the diagram, fault buttons from the fault panel, ammeters from the
    // instrument panel.
    explicit Controls(MainWindow &w)
    {
        using parvel::testing::menuItem;
        using parvel::testing::toolButton;
        QWidget *client = w.centralWidget();
        toolBar = control<QToolBar>(&w, "ToolBar1");
        newReportTool = toolButton(w, "Новый отчет");
        openReportTool = toolButton(w, "Открыть отчет");
        assignmentTool = toolButton(w, "Задание");
        variantTool = toolButton(w, "Вариант");
        settingsTool = toolButton(w, "Настройка");
        helpTool = toolButton(w, "Работа с программой");
        newReportItem = menuItem(w, "Отчет → Новый");
        openReportItem = menuItem(w, "Отчет → Открыть");
        exitItem = menuItem(w, "Отчет → Выход");
        assignmentItem = menuItem(w, "Работа → Задание");
        variantItem = menuItem(w, "Работа → Вариант");
        settingsItem = menuItem(w, "Работа → Настройка");
        helpItem = menuItem(w, "Помощь → Работа с программой");
        diagram = control<QFrame>(client, "PanelRis");
        // The buttons' design names follow no single pattern (Q1v but Qv2, Q2o but Qo3), so they
        // are listed instead of built from the number. The empty first entry makes closeNames[n]
        // belong to breaker n.
        const QStringList closeNames{"", "Q1v", "Qv2", "Qv3", "Qv4", "Qv5"};
        const QStringList openNames{"", "Q1o", "Q2o", "Qo3", "Q4o", "Qo5"};
        // Breakers count from 1 to 5 while the arrays have six places. Element 0 is not assigned
        // and stays null, so loops over these arrays have to start at 1.
        for (int n = 1; n <= 5; ++n) {
            breakerSymbols[n] = control<Indicator>(diagram, QStringLiteral("Q%1").arg(n));
            closeButtons[n] = control<FlatButton>(diagram, closeNames[n]);
            openButtons[n] = control<FlatButton>(diagram, openNames[n]);
            closeLamps[n] = control<Indicator>(diagram, QStringLiteral("Slv%1").arg(n));
            openLamps[n] = control<Indicator>(diagram, QStringLiteral("Slo%1").arg(n));
        }
        for (int k = 1; k <= 2; ++k) {
            setLamps[k] = control<Indicator>(diagram, QStringLiteral("RZ%1").arg(k));
            setDisplays[k] = control<QLabel>(diagram, QStringLiteral("TOK%1").arg(k));
        }
        faultPanel = control<QFrame>(client, "panelKZ");
        // Four kinds of widget belong to one fault point. For point 3 they are marker K3, marker
        // line LK3 and fault sign Kz3 on the diagram, and button K3B, which is looked up on the
        // fault panel instead.
        for (int k = 1; k <= 7; ++k) {
            markers[k] = control<QWidget>(diagram, QStringLiteral("K%1").arg(k));
            markerLines[k] = control<QWidget>(diagram, QStringLiteral("LK%1").arg(k));
            faultSigns[k] = control<QWidget>(diagram, QStringLiteral("Kz%1").arg(k));
            faultButtons[k] = control<FlatButton>(faultPanel, QStringLiteral("K%1B").arg(k));
        }
        measurementMode = control<QRadioButton>(faultPanel, "RBIz");
        protectionMode = control<QRadioButton>(faultPanel, "RBZ");
        threePhase = control<QRadioButton>(faultPanel, "RadioButton1");
        twoPhase = control<QRadioButton>(faultPanel, "RadioButton2");
        instrumentPanel = control<QFrame>(client, "PanelPrib");
        // There are ammeters for breakers 1 to 4 only; breaker 5 has a symbol, buttons and lamps
        // but no current display, which is why this loop is shorter than the breaker loop above.
        for (int n = 1; n <= 4; ++n)
            ammeters[n] = control<QLabel>(instrumentPanel, QStringLiteral("TokQ%1").arg(n));
        resetButton = control<FlatButton>(client, "sbros");
        exitButton = control<FlatButton>(client, "SpeedButton1");
    }

    QToolBar *toolBar;
    QAction *newReportTool, *openReportTool, *assignmentTool, *variantTool, *settingsTool, *helpTool;
    QAction *newReportItem, *openReportItem, *exitItem, *assignmentItem, *variantItem, *settingsItem, *helpItem;
    QFrame *diagram;
    // The braces value-initialise the arrays, so places the constructor does not fill hold null
    // instead of an indeterminate pointer.
    std::array<Indicator *, 6> breakerSymbols{};
    std::array<FlatButton *, 6> closeButtons{};
    std::array<FlatButton *, 6> openButtons{};
    std::array<Indicator *, 6> closeLamps{};
    std::array<Indicator *, 6> openLamps{};
    std::array<Indicator *, 3> setLamps{};
    std::array<QLabel *, 3> setDisplays{};
    std::array<QWidget *, 8> markers{};
    std::array<QWidget *, 8> markerLines{};
    std::array<QWidget *, 8> faultSigns{};
    QFrame *faultPanel;
    std::array<FlatButton *, 8> faultButtons{};
    QRadioButton *measurementMode, *protectionMode, *threePhase, *twoPhase;
    QFrame *instrumentPanel;
    std::array<QLabel *, 5> ammeters{};
    FlatButton *resetButton, *exitButton;
};

// The program with its real timers and a desktop that only records.
struct Program {
    // Members are constructed in this order and destroyed in reverse. The timers and the desktop
    // must stand before the windows that are given references to them, w must follow windows
    // because it binds to the main window held there, and ui must follow w because it searches it.
    kit::QtTimerDriver realTimers;
    // Both time sources exist in every Program; the constructor flag picks the one handed to the
    // windows. The virtual clock moves when a test calls advance(), so delays pass without
    // waiting.
    kit::VirtualClock clock;
    RecordingDesktop desktop;
    TrainerWindows windows;
    MainWindow &w;
    Controls ui;

    // On the real clock unless the test moves time itself.
    explicit Program(bool virtualTime = false)
        : windows(desktop, virtualTime ? static_cast<kit::TimerDriver &>(clock) : realTimers)
        , w(*windows.mainWindow)
        , ui(w)
    {
        // isVisible() is true only when the widget and its ancestors are shown, so the window must
        // be on screen before tests can ask about the controls in it.
        w.show();
    }

    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Follows the order in which the work unlocks: the assignment must be acknowledged before the
    // variant action appears. Afterwards the diagram is enabled, the five breakers are shown open
    // and the settings action is available.
    void acceptVariant(int variant)
    {
        ui.assignmentItem->trigger();
        click(understoodButton(windows.assignment()));
        ui.variantTool->trigger();
        click(variantButton(windows.variant(), variant));
        click(variantAcceptButton(windows.variant()));
    }

    // Needs an accepted variant, since the settings action is hidden until then. The texts are
    // typed as a user would, with a decimal comma: "1,5" reaches the trainer as 1.5 when
    // protection is selected. The check boxes for the two sets are left as they are, so a test
    // that changes them must do so before this call.
    void acceptSettings(const QString &first, const QString &second)
    {
        ui.settingsTool->trigger();
        field(windows.settings(), "Israb1")->setText(first);
        field(windows.settings(), "Israb2")->setText(second);
        click(settingsAcceptButton(windows.settings()));
    }

    // Variant 0, settings 1 and 1,5 with both sets, "Защита" selected.
    void armWorkedExample()
    {
        // The steps cannot be swapped: the protection button is disabled until settings are
        // accepted. Selecting it also opens the breakers, so tests that need them closed click the
        // close buttons after this call.
        acceptVariant(0);
        acceptSettings("1", "1,5");
        click(ui.protectionMode);
    }

    // The order is fixed and the expected lists in the tests rely on it: set 1, set 2, then the
    // ammeters of Q1 to Q4. In {"0", "0", "0,0435", ...} the third entry is therefore Q1.
    QStringList displays() const
    {
        return {ui.setDisplays[1]->text(), ui.setDisplays[2]->text(), ui.ammeters[1]->text(), ui.ammeters[2]->text(), ui.ammeters[3]->text(),
                ui.ammeters[4]->text()};
    }

    // The result counts from 0, unlike the control arrays: Q1's colour is at index 0 and Q5's at
    // index 4.
    QList<QColor> breakerColors() const
    {
        QList<QColor> colors;
        for (int n = 1; n <= 5; ++n)
            colors.append(ui.breakerSymbols[n]->color());
        return colors;
    }
};

// Counts one kind at a time: with separators false the visible buttons, with true the visible
// dividers. Hidden actions count in neither case, so the result changes as steps of the work
// unlock.
int visibleToolButtons(QToolBar *bar, bool separators)
{
    int count = 0;
    for (QAction *action : bar->actions())
        if (action->isVisible() && action->isSeparator() == separators)
            ++count;
    return count;
}

// Lists what a user would see on opening the menu. Hidden items are dropped, and separators become
// "-", so one comparison checks captions, order and grouping together.
QStringList visibleItems(QMenu *menu)
{
    QStringList items;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

// The title must match a menu's caption exactly; otherwise the result is null. Callers here hand
// the result straight to visibleItems, which dereferences it, so they must name a menu that
// exists.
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
    return qobject_cast<const diagram::Picture *>(w) || qobject_cast<const diagram::Marker *>(w) ||
           qobject_cast<const diagram::Lead *>(w) || qobject_cast<const diagram::FaultSign *>(w);
}

// Every visible control lies inside its parent, overlaps none of its
// siblings, and shows its whole caption.
QStringList layoutFaults(QWidget *root)
{
    // Faults are gathered rather than reported one at a time. The caller compares the list with an
    // empty one, so a failing test can show more than the first problem.
    QStringList faults;
    // A fault names a widget by its object name and, if it has one, its accessible name in quotes,
    // which helps tell apart controls with unclear design names.
    const auto name = [](const QWidget *w) {
        const QString caption = w->accessibleName();
        return w->objectName() + (caption.isEmpty() ? QString() : QLatin1Char('"') + caption + QLatin1Char('"'));
    };
    // findChildren returns descendants at any depth but not the root itself. Without the root
    // added here, its direct children would not be checked against it or against one another.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *parent : widgets) {
        // The contents of tool bars and menu bars are placed by Qt, so they are not examined. The
        // bars themselves still count as children of the window and are checked against their
        // siblings. Hidden parents are skipped, so a dialog has to be shown before its layout can
        // be checked.
        if (!parent->isVisible() || qobject_cast<QToolBar *>(parent) || qobject_cast<QMenuBar *>(parent))
            continue;
        // Only direct children are collected, because their geometries share one coordinate
        // system. Dialogs are children of the main window too, but isWindow() excludes them: they
        // float above it and have no place in its layout.
        QList<QWidget *> children;
        for (QObject *o : parent->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible() && !w->isWindow())
                children.append(w);
        for (int i = 0; i < children.size(); ++i) {
            QWidget *a = children[i];
            // A child's geometry is given in its parent's coordinates and the parent's rect starts
            // at 0,0, so the two compare without any mapping.
            if (!parent->rect().contains(a->geometry()))
                faults.append(name(a) + " sticks out of " + name(parent));
            // Starting at i + 1 looks at each pair of siblings once and does not compare a widget
            // with itself.
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget *b = children[j];
                // A marker, its line and the fault sign may share one spot, so overlaps among the
                // drawn kinds are accepted. A marker that covers a button is still reported.
                if (drawnOnThePicture(a) && drawnOnThePicture(b))
                    continue;
                // The picture is the ground on which the diagram's buttons, lamps and displays
                // stand, so its overlap with a sibling of any kind is no fault.
                if (qobject_cast<diagram::Picture *>(a) || qobject_cast<diagram::Picture *>(b))
                    continue;
                // QRect::intersects needs a shared pixel. Widgets that merely touch pass: one
                // covering x 0 to 19 and a neighbour starting at x 20 do not intersect.
                if (a->geometry().intersects(b->geometry()))
                    faults.append(name(a) + " overlaps " + name(b));
            }
            // The text stays empty for widgets that are neither labels nor buttons, and the width
            // check then skips them. Labels set to rich text are left out because measuring their
            // string would count the markup as well.
            QString text;
            if (auto *label = qobject_cast<QLabel *>(a); label && label->textFormat() != Qt::RichText)
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(a))
                text = button->text();
            // Radio buttons and check boxes draw an indicator beside the caption, for which 20
            // pixels are added. A radio button with a caption 80 pixels wide must therefore be at
            // least 100 pixels wide.
            const int needed = a->fontMetrics().horizontalAdvance(text) +
                               (qobject_cast<QRadioButton *>(a) || qobject_cast<QCheckBox *>(a) ? 20 : 0);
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

// Qt Test runs the private slots as tests and feeds a test from the slot with the same name plus
// _data, one run per row. Apart from the icon check, the tests build a Program of their own for
// each run, so no window state carries over from one to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The window system gets the icon painted when the program was built; it
    // must be the one the program paints now, at every size it is handed.
    void windowIconBakedIsTheLiveOne()
    {
        // The helper returns a description of the difference, empty when the two icons agree, so a
        // failure prints what differs rather than just the fact.
        const QString differs = kit::testing::bakedIconDiffers(icons::application(), icons::bakedApplication());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    void startState()
    {
        Program t;
        MainWindow &w = t.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Поперечная дифференциальная защита"));
        // Pins the size of the client area, not of the whole window, so the heights of the menu
        // bar and the tool bar do not enter into it.
        QCOMPARE(w.centralWidget()->size(), QSize(608, 386));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

        // The extra parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators between macro arguments.
        QCOMPARE(visibleItems(menuNamed(w, "Отчет")), (QStringList{"Новый", "Открыть", "-", "Выход"}));
        // "Вариант" and "Настройка" belong to this menu as well but are hidden until their step is
        // reached, so they must be missing from the list at the start.
        QCOMPARE(visibleItems(menuNamed(w, "Работа")), (QStringList{"Задание", "-", "Проверка защиты", "-", "Журнал"}));
        QCOMPARE(visibleItems(menuNamed(w, "Помощь")), (QStringList{"Работа с программой", "-", "О программе"}));
        QCOMPARE(visibleToolButtons(t.ui.toolBar, false), 6);
        QCOMPARE(visibleToolButtons(t.ui.toolBar, true), 4);
        QCOMPARE(t.ui.toolBar->actions().last()->toolTip(), QStringLiteral("Журнал событий и замеров"));
        QCOMPARE(t.ui.toolBar->iconSize(), QSize(32, 32));
        QCOMPARE(t.ui.toolBar->widgetForAction(t.ui.newReportTool)->size(), QSize(39, 38));
        QCOMPARE(t.ui.newReportTool->toolTip(), QStringLiteral("Новый отчет"));

        // Disabling the diagram panel disables the controls on it, so the breaker buttons cannot
        // be used before a variant is accepted.
        QVERIFY(!t.ui.diagram->isEnabled());
        // isHidden() asks whether the widget itself is hidden, whatever its ancestors do. It is
        // stricter than a false isVisible(), which an invisible parent would also cause.
        QVERIFY(t.ui.faultPanel->isHidden());
        QVERIFY(t.ui.instrumentPanel->isHidden());
        QVERIFY(t.ui.resetButton->isHidden());
        QVERIFY(t.ui.exitButton->isVisible());
        // At the start the displays hold a plain "0". Computed fault currents have three decimals
        // and padding, as in " 0,000", so the text also tells whether a value has been worked out.
        QCOMPARE(t.displays(), QStringList(6, QStringLiteral("0")));
        QCOMPARE(t.breakerColors(), repeated(palette::silver, 5));
        QCOMPARE(t.ui.setLamps[1]->color(), palette::grey);
        QCOMPARE(t.ui.setLamps[2]->color(), palette::grey);
        QVERIFY(t.ui.measurementMode->isChecked());
        QVERIFY(!t.ui.protectionMode->isEnabled());
        QVERIFY(t.ui.threePhase->isChecked());
        for (int n = 1; n <= 5; ++n)
            QVERIFY(!t.ui.closeButtons[n]->isChecked() && !t.ui.openButtons[n]->isChecked());
        for (int k = 1; k <= 7; ++k)
            QVERIFY(t.ui.markers[k]->isHidden() && t.ui.markerLines[k]->isHidden() && t.ui.faultSigns[k]->isHidden());
    }

    void layoutIsClean()
    {
        Program t;
        // The reset button appears when a set has acted; a fault in measurement mode leaves it
        // hidden. Protection must therefore be armed, and the breakers closed after that, to get
        // the fullest window for the check.
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        t.click(t.ui.faultButtons[3]); // "Сброс" shows, K3 is applied
        QVERIFY(t.ui.resetButton->isVisible());
        // The dialogs made so far are hidden by now, so layoutFaults passes over their contents
        // here. They are checked one by one below, each shown for the purpose.
        QCOMPARE(layoutFaults(&t.w), QStringList{});
        for (QWidget *dialog : std::initializer_list<QWidget *>{t.windows.assignment(), t.windows.variant(),
                                                                t.windows.inputError(), t.windows.settings(),
                                                                t.windows.about()}) {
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
        auto *picture = t.ui.diagram->findChild<diagram::Picture *>();
        QVERIFY(picture);
        // On a white ground, pixels the picture leaves unpainted have lightness 255 and count as
        // neither dark nor grey.
        QImage image(picture->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        picture->render(&image);
        // The rows use panel coordinates while the image starts at the picture's own corner, so
        // the picture's position is subtracted from each sampled point.
        const QPoint origin = picture->pos();
        int dark = 0;
        int grey = 0;
        // One step moves a single pixel down or to the right. Rows must therefore be exactly
        // vertical or horizontal and run from the smaller to the larger coordinate; a slanted or
        // reversed row would not reach its end.
        const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
        // Comparing with to + step includes the last point: for y 66 to 78 the loop stops at 79,
        // after 13 samples.
        for (QPoint at = from; at != to + step; at += step) {
            const int lightness = QColor(image.pixel(at - origin)).lightness();
            // Lightness below 64 counts as conductor, 64 to 191 as smear, and 192 or more as
            // background. A black line spread evenly over two pixels would give about 127 in both,
            // so grey would be 2 and dark 0.
            dark += lightness < 0x40;
            grey += lightness >= 0x40 && lightness < 0xC0;
        }
        // A scan that met no conductor would also find no grey, so this check comes first to keep
        // a missing line from passing as a crisp one.
        QVERIFY2(dark > 0, "no conductor crossed");
        QCOMPARE(grey, 0);
    }

    // The hover markers and their lines stand on the conductors at the
    // places of the window design (diagram panel coordinates).
    void faultMarkersStandOnTheLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // clang-format off
        const std::pair<int, QPoint> corners[] = {{1, {200, 62}},  {2, {280, 62}},  {3, {360, 62}}, {4, {200, 153}},
                                                  {5, {280, 153}}, {6, {360, 153}}, {7, {536, 108}}};
        // clang-format on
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
        auto *mark = t.ui.diagram->findChild<QWidget *>(name);
        QVERIFY(mark);
        QCOMPARE(mark->geometry(), geometry);
        QCOMPARE(mark->accessibleName(), name);

        // The conductor drawn on the picture crosses the mark's box.
        auto *picture = t.ui.diagram->findChild<diagram::Picture *>();
        // Only the picture is rendered, not the panel, so the dark pixels counted below come from
        // the conductor and not from the mark lying over it.
        QImage image(picture->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        picture->render(&image);
        int dark = 0;
        // Samples one column just inside the left edge over the full height of the box. For K1
        // that is x 201 and y 62 to 81, since QRect::bottom() is the last row that still belongs
        // to the rectangle.
        for (int y = geometry.top(); y <= geometry.bottom(); ++y)
            dark += QColor(image.pixel(QPoint(geometry.left() + 1, y) - picture->pos())).lightness() < 0x40;
        QVERIFY2(dark > 0, "no conductor under the mark");

        // Shown, the line is drawn in red where the conductor runs.
        mark->show();
        QImage shown(mark->size(), QImage::Format_ARGB32);
        shown.fill(Qt::transparent);
        // With no render flags, neither the window background nor child widgets are drawn. On the
        // transparent image, red pixels can then come only from the mark's own painting.
        mark->render(&shown, {}, {}, QWidget::RenderFlags());
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += QColor::fromRgba(shown.pixel(x, y)) == palette::red;
        QVERIFY2(red > 0, "nothing red drawn");
    }

    void windowsAreMadeWhenFirstNeededAndOnlyTheMainOneShows()
    {
        Program t;
        // QObject keeps children in the order they were added, so the list shows not only which
        // windows exist but also the order in which they were made. Widgets that are not windows,
        // such as the tool bar, are left out.
        const auto made = [&] {
            QStringList windows;
            for (QObject *child : t.w.children())
                if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isWindow())
                    windows.append(QString::fromLatin1(widget->metaObject()->className()));
            return windows;
        };
        // The journal window belongs to the main window and comes first.
        QCOMPARE(made(), QStringList{"kit::journal::JournalWindow"});

        t.ui.assignmentItem->trigger();
        QCOMPARE(made(), (QStringList{"kit::journal::JournalWindow", "parvel::AssignmentDialog"}));
        t.click(understoodButton(t.windows.assignment())); // joined to the main window as it was made
        QVERIFY(t.ui.variantItem->isVisible());
        // The variant dialog reports empty fields, so the error dialog comes with it.
        t.ui.variantTool->trigger();
        t.ui.settingsTool->trigger();
        menuItem(t.w, QStringLiteral("Помощь → О программе"))->trigger();
        QCOMPARE(made(), (QStringList{"kit::journal::JournalWindow", "parvel::AssignmentDialog", "parvel::VariantDialog",
                                      "parvel::InputErrorDialog", "parvel::ProtectionSettingsPanel",
                                      "parvel::AboutDialog"}));

        // Made once: asking again gives the same windows, in the same order.
        QStringList asked{QStringLiteral("kit::journal::JournalWindow")};
        // The accessors are called in the order in which the windows were made, so the class names
        // must match made() exactly. A dialog created a second time would add an entry to made()
        // and break the comparison.
        for (QWidget *dialog : std::initializer_list<QWidget *>{t.windows.assignment(), t.windows.variant(),
                                                                t.windows.inputError(), t.windows.settings(),
                                                                t.windows.about()}) {
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(&t.w));
            asked.append(QString::fromLatin1(dialog->metaObject()->className()));
        }
        QCOMPARE(asked, made());
        QVERIFY(!t.windows.assignment()->isVisible());
        QVERIFY(!t.windows.inputError()->isVisible());
        for (QWidget *shown : std::initializer_list<QWidget *>{t.windows.variant(), t.windows.settings(), t.windows.about()})
            QVERIFY(shown->isVisible());
    }

    // "Сброс" arms the sets the settings window has in service; before that
    // window is made, those of a window just made.
    void resetArmsTheSameSetsBeforeTheSettingsWindowIsMade()
    {
        // Calls the handler directly, because the reset button is hidden until a set has acted and
        // could not be clicked in either of these programs.
        const auto lampsAfterReset = [](Program &t) {
            t.w.resetClicked();
            return QList<QColor>{t.ui.setLamps[1]->color(), t.ui.setLamps[2]->color()};
        };
        Program notMade;
        Program made;
        // Asking for the settings window is what creates it; it is neither shown nor accepted. The
        // other program is not asked, so its reset runs without one.
        QVERIFY(made.windows.settings());
        // Both lamps are expected lit in both programs, which means a freshly made settings window
        // has both sets in service.
        const QList<QColor> armed{palette::lime, palette::lime};
        QCOMPARE(lampsAfterReset(made), armed);
        QCOMPARE(lampsAfterReset(notMade), armed);
    }

    void assignmentNamesRealMenuItems()
    {
        Program t;
        // The paths are read out of the dialog's own text, so renaming a menu item without
        // changing the instructions, or the other way round, makes the test fail.
        const QStringList paths = common::testing::menuPathsIn(label(t.windows.assignment(), "Image1")->text());
        QCOMPARE(paths, (QStringList{"Работа → Вариант", "Работа → Настройка", "Отчет → Новый"}));
        // The assignment has been made but not acknowledged, so "Вариант" and "Настройка" are
        // still hidden at this point. The lookup has to find them all the same.
        for (const QString &path : paths)
            QVERIFY2(common::testing::menuBarHas(*t.w.menuBar(), path), qPrintable(path));
    }

    void theWorkUnlocksInOrder()
    {
        Program t;
        MainWindow &w = t.w;
        // The steps alternate between the tool button and the menu item, so both routes into the
        // dialogs are used along the way.
        t.ui.assignmentTool->trigger();
        QVERIFY(t.windows.assignment()->isVisible());
        QVERIFY(w.isEnabled()); // not blocked
        t.click(understoodButton(t.windows.assignment()));
        QVERIFY(!t.windows.assignment()->isVisible());
        QVERIFY(t.ui.variantItem->isVisible() && t.ui.variantTool->isVisible());
        QVERIFY(!t.ui.settingsItem->isVisible() && !t.ui.settingsTool->isVisible());

        t.ui.variantItem->trigger();
        QVERIFY(t.windows.variant()->isVisible());
        t.click(variantButton(t.windows.variant(), 0));
        t.click(variantAcceptButton(t.windows.variant()));
        QVERIFY(!t.windows.variant()->isVisible());
        QVERIFY(t.ui.diagram->isEnabled());
        QVERIFY(t.ui.faultPanel->isVisible() && t.ui.instrumentPanel->isVisible());
        QVERIFY(t.ui.settingsItem->isVisible() && t.ui.settingsTool->isVisible());
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(t.ui.openButtons[n]->isChecked());
            QCOMPARE(t.ui.openLamps[n]->color(), palette::red);
        }
        // The reference follows the trainer's live state, so the later checks on Iset1 and Iset2
        // see new values without fetching the state again. The four numbers are those of variant
        // 0.
        const ParallelLineState &s = w.trainer().state();
        QCOMPARE(s.Unom, 110.0);
        QCOMPARE(s.Xs, 2.2);
        QCOMPARE(s.L, 55.0);
        QCOMPARE(s.Iload, 0.087);
        // An accepted variant alone is not enough for protection; the settings have to be accepted
        // too, as the next step shows.
        QVERIFY(!t.ui.protectionMode->isEnabled());

        t.acceptSettings("1", "1,5");
        QVERIFY(t.ui.protectionMode->isEnabled());
        QVERIFY(!t.windows.settings()->isVisible());
        QCOMPARE(s.Iset1, 0.0); // copied only when armed

        t.click(t.ui.protectionMode);
        QVERIFY(t.ui.protectionMode->isChecked());
        QCOMPARE(t.ui.setLamps[1]->color(), palette::lime);
        QCOMPARE(t.ui.setLamps[2]->color(), palette::lime);
        QCOMPARE(s.Iset1, 1.0);
        QCOMPARE(s.Iset2, 1.5);
    }

    // A typo in a variant field stops the acceptance before anything
    // changes; corrected, the same dialog accepts it.
    void aVariantTypoChangesNothing()
    {
        Program t;
        MainWindow &w = t.w;
        t.ui.assignmentItem->trigger();
        t.click(understoodButton(t.windows.assignment()));
        t.ui.variantItem->trigger();
        VariantDialog &var = *t.windows.variant();
        t.click(variantButton(&var, 0));
        field(&var, "Edit3")->setText(QStringLiteral("5,,5"));
        {
            QStringList seen;
            // The error dialog is modal, so the click below does not return until it is answered.
            // The answerer must exist beforehand, and the block ends its life before the test goes
            // on.
            parvel::testing::ModalAnswerer answerer(parvel::testing::readMessage(seen));
            t.click(variantAcceptButton(&var));
            QCOMPARE(seen, QStringList{QStringLiteral("\"5,,5\" не является числом")});
        }
        const ParallelLineState &s = w.trainer().state();
        // Only Edit3 holds the typo, yet the voltage stays 0 although its own field is good. The
        // fields are thus taken together or not at all.
        QCOMPARE(s.Unom, 0.0);
        QCOMPARE(s.Xs, 0.0);
        QCOMPARE(t.breakerColors(), repeated(palette::silver, 5));
        QVERIFY(!t.ui.diagram->isEnabled());
        QVERIFY(t.ui.faultPanel->isHidden() && !t.ui.settingsItem->isVisible());
        // The dialog must remain as it was before the attempt: open, editable and with its cancel
        // button. A successful acceptance would have closed it and made the fields read-only.
        QVERIFY(var.isVisible() && !field(&var, "Edit3")->isReadOnly() && variantCancelButton(&var)->isVisible());

        field(&var, "Edit3")->setText(QStringLiteral("55"));
        t.click(variantAcceptButton(&var));
        QCOMPARE(s.Unom, 110.0);
        QCOMPARE(s.L, 55.0);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        QVERIFY(t.ui.diagram->isEnabled());
    }

    void acceptingTheVariantAgainOnlyShowsTheBreakersOpen()
    {
        Program t;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        // The displays are remembered with the load flowing, so the check at the end can show that
        // the second acceptance leaves the currents alone.
        const QStringList shown = t.displays();

        t.ui.variantItem->trigger();
        VariantDialog &var = *t.windows.variant();
        QVERIFY(var.isVisible());
        QCOMPARE(field(&var, "Edit4")->text(), QStringLiteral("0,087"));
        QVERIFY(field(&var, "Edit4")->isReadOnly());
        QVERIFY(variantCancelButton(&var)->isHidden());
        t.click(variantAcceptButton(&var));
        QVERIFY(!var.isVisible());
        // After the second acceptance the symbols, open buttons and open lamps show "open", while
        // the close lamps and the currents still come from the closed breakers. A test that needs
        // working breakers afterwards has to click the buttons again.
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(t.ui.openButtons[n]->isChecked());
            QCOMPARE(t.ui.openLamps[n]->color(), palette::red);
            QCOMPARE(t.ui.closeLamps[n]->color(), palette::lime); // no opening rule ran
        }
        QCOMPARE(t.displays(), shown);
    }

    void settingsLeaveProtectionMode()
    {
        Program t;
        t.armWorkedExample();
        QCOMPARE(t.ui.setLamps[1]->color(), palette::lime);

        // Opening the settings window is enough to fall back to measurement and lock protection.
        // The set lamps lag behind: they go out when the settings are accepted.
        t.ui.settingsItem->trigger();
        QVERIFY(t.ui.measurementMode->isChecked());
        QVERIFY(!t.ui.protectionMode->isEnabled());
        QVERIFY(t.windows.settings()->isVisible());
        QCOMPARE(t.ui.setLamps[1]->color(), palette::lime); // until the settings are accepted
        t.click(settingsAcceptButton(t.windows.settings()));
        QCOMPARE(t.ui.setLamps[1]->color(), palette::grey);
        // Acceptance only makes protection selectable again. The user has to choose it once more,
        // so new settings do not take effect unnoticed.
        QVERIFY(t.ui.protectionMode->isEnabled());
        QVERIFY(t.ui.measurementMode->isChecked());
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
        t.acceptVariant(0);
        // Asking for the settings window creates it if needed, so the boxes can be set before it
        // is first shown. They must be set before acceptSettings, which clicks the accept button.
        checkBox(t.windows.settings(), "Vkl1K")->setChecked(set1);
        checkBox(t.windows.settings(), "Vkl2K")->setChecked(set2);
        t.acceptSettings("1", "1,5");
        // The breakers are closed first so that the change from green to red below can be put down
        // to selecting protection.
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        QCOMPARE(t.breakerColors(), repeated(palette::green, 5));

        t.click(t.ui.protectionMode);
        QCOMPARE(t.ui.setLamps[1]->color(), set1 ? palette::lime : palette::grey);
        QCOMPARE(t.ui.setLamps[2]->color(), set2 ? palette::lime : palette::grey);
        // Selecting protection opens the five breakers even in the row where neither set is in
        // service; the lamps alone depend on the check boxes.
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(t.ui.openButtons[n]->isChecked() && !t.ui.closeButtons[n]->isChecked());

        // Clicking the selected "Защита" again is no new selection: nothing is
        // opened again.
        t.click(t.ui.closeButtons[1]);
        t.click(t.ui.protectionMode);
        QCOMPARE(t.ui.breakerSymbols[1]->color(), palette::green);
    }

    void breakerButtons()
    {
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        t.click(t.ui.closeButtons[2]);
        // The close and open buttons of a breaker exclude each other, but both may be up, as the
        // next click shows.
        QVERIFY(t.ui.closeButtons[2]->isChecked() && !t.ui.openButtons[2]->isChecked());
        QCOMPARE(t.ui.breakerSymbols[2]->color(), palette::green);
        QCOMPARE(t.ui.closeLamps[2]->color(), palette::lime);
        QCOMPARE(t.ui.openLamps[2]->color(), palette::silver);
        // Clicked again, the button comes up; the breaker stays closed.
        t.click(t.ui.closeButtons[2]);
        QVERIFY(!t.ui.closeButtons[2]->isChecked() && !t.ui.openButtons[2]->isChecked());
        // The command and the breaker's position are separate: releasing the button sets the
        // command to None and leaves the position as it was. Code that wants the position must not
        // read it from QCommand.
        QCOMPARE(w.trainer().state().QCommand[2], BreakerCommand::None);
        QCOMPARE(t.ui.breakerSymbols[2]->color(), palette::green);
        t.click(t.ui.openButtons[2]);
        QVERIFY(t.ui.openButtons[2]->isChecked());
        QCOMPARE(t.ui.breakerSymbols[2]->color(), palette::red);
        QCOMPARE(t.ui.closeLamps[2]->color(), palette::silver);
        QCOMPARE(t.ui.openLamps[2]->color(), palette::red);
    }

    void loadCurrentsAfterClosingAll()
    {
        Program t;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        // The load of 0,087 divides equally between the two lines, 0,0435 in each, so the four
        // ammeters agree. The sets compare the lines with each other and show 0.
        QCOMPARE(t.displays(), (QStringList{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));
    }

    void measurementFaults_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("twoPhase");
        QTest::addColumn<QStringList>("shown");
        // At K1 only the source reactance limits the current: 110 / (sqrt(3) * 2.2) = 28.868. It
        // flows through Q1 alone, so set 1 shows the whole value and set 2 shows nothing.
        QTest::newRow("K1") << 1 << false << QStringList{"28,868", " 0,000", "28,868", "0", "0", "0"};
        // A two-phase fault carries sqrt(3)/2 of the three-phase current: 28.868 * 0.866 = 25.000.
        QTest::newRow("K1 two-phase") << 1 << true << QStringList{"25,000", " 0,000", "25,000", "0", "0", "0"};
        QTest::newRow("K3") << 3 << false << QStringList{" 0,000", " 5,249", " 2,624", " 2,624", " 2,624", " 2,624"};
        // K7 lies beyond both lines, so they share the current equally and neither set sees a
        // difference.
        QTest::newRow("K7") << 7 << false << QStringList{" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"};
    }
    void measurementFaults()
    {
        QFETCH(int, point);
        QFETCH(bool, twoPhase);
        QFETCH(QStringList, shown);
        Program t;
        t.acceptVariant(0);
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        // The fault kind must be chosen before the fault: applying one locks the fault panel and
        // disables the kind that was not chosen.
        if (twoPhase)
            t.click(t.ui.twoPhase);
        t.click(t.ui.faultButtons[point]);
        QCOMPARE(t.displays(), shown);
        QVERIFY(t.ui.faultSigns[point]->isVisible());
        QVERIFY(t.ui.faultButtons[point]->isChecked());
        QVERIFY(!t.ui.faultPanel->isEnabled());
        QVERIFY(!(twoPhase ? t.ui.threePhase : t.ui.twoPhase)->isEnabled());
        QVERIFY(t.ui.resetButton->isHidden());
    }

    void hoverPreview()
    {
        Program t;
        MainWindow &w = t.w;
        t.acceptVariant(0);
        // Pointer moves reach the widgets only once the window system has put the window on
        // screen, so the test waits for that before the first hover.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseMove(t.ui.faultButtons[3]);
        // Hover events arrive through the event loop, so the marker may appear a little after the
        // move. QTRY_VERIFY keeps processing events until the condition holds or its timeout ends.
        QTRY_VERIFY(t.ui.markers[3]->isVisible() && t.ui.markerLines[3]->isVisible());
        QTest::mouseMove(t.ui.faultButtons[7]);
        QTRY_VERIFY(t.ui.markers[7]->isVisible());
        QVERIFY(t.ui.markers[3]->isHidden() && t.ui.markerLines[3]->isHidden());
        QVERIFY(t.ui.faultSigns[7]->isHidden()); // a preview applies no fault
        // A spot on the panel between the buttons must clear the preview, and below so must
        // leaving the panel altogether; the two are tried separately.
        QTest::mouseMove(t.ui.faultPanel, QPoint(300, 90));
        QTRY_VERIFY(t.ui.markers[7]->isHidden() && t.ui.markerLines[7]->isHidden());
        QTest::mouseMove(t.ui.faultButtons[1]);
        QTRY_VERIFY(t.ui.markers[1]->isVisible());
        QTest::mouseMove(w.centralWidget(), QPoint(580, 290));
        QTRY_VERIFY(t.ui.markers[1]->isHidden());

        // While a fault is applied the panel is locked and previews nothing.
        t.click(t.ui.faultButtons[2]);
        QTest::mouseMove(t.ui.faultButtons[5]);
        // Nothing is expected to change here, so there is no condition to wait for. Pending events
        // are processed once, to give a wrong preview the chance to appear before the check.
        QCoreApplication::processEvents();
        QVERIFY(t.ui.markers[5]->isHidden());
        QVERIFY(t.ui.faultSigns[2]->isVisible());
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
        // Point 4 is previewed first so that there is something to hide. With point 0 no k matches
        // in the loop, and all seven markers and lines must be gone. The handler is called
        // directly, so the result does not depend on a real pointer.
        w.faultHovered(4);
        w.faultHovered(point);
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(t.ui.markers[k]->isVisible(), k == point);
            QCOMPARE(t.ui.markerLines[k]->isVisible(), k == point);
            QVERIFY(t.ui.faultSigns[k]->isHidden());
        }
        QCOMPARE(w.trainer().state().FaultPoint, kNoFault);
    }

    // The button that applied a fault is locked with its panel; its preview
    // does not outlive the pointer leaving it.
    void aLockedPanelDropsThePreview_data()
    {
        // The column holds object names, except "client", which the test itself turns into the
        // central widget.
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
        QTest::mouseMove(t.ui.faultButtons[2]);
        QTRY_VERIFY(t.ui.markers[2]->isVisible());
        // The click applies the fault and disables the panel while the pointer still rests on the
        // button, so the following move starts from a widget that is already locked.
        t.click(t.ui.faultButtons[2]);
        QVERIFY(!t.ui.faultPanel->isEnabled());
        QWidget *target = to == "client" ? w.centralWidget() : w.findChild<QWidget *>(to);
        QVERIFY(target);
        QTest::mouseMove(target, to == "client" ? QPoint(580, 290) : QPoint(4, target->height() - 4));
        QTRY_VERIFY(t.ui.markers[2]->isHidden() && t.ui.markerLines[2]->isHidden());
        // Only the preview goes away. The fault sign and the fault point in the trainer's state
        // stay until the fault is cleared.
        QVERIFY(t.ui.faultSigns[2]->isVisible());
        QCOMPARE(w.trainer().state().FaultPoint, 2);
    }

    void documents_data()
    {
        // "action" is a key into the table of actions in the test, "present" lists files to create
        // beforehand, "choice" is what the recording desktop answers when asked for a report, and
        // an empty choice stands for a cancelled question.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("opened"); // relative to the start directory; "" for nothing
        // clang-format off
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
        // clang-format on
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
        // Opening a file for writing does not create missing directories, so Help has to exist
        // before the files in it are made.
        QDir(start.path()).mkpath("Help");
        for (const QString &file : present) {
            QFile f(start.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The current directory belongs to the whole process. It is restored right after the
        // action and before the comparisons, because a failing QCOMPARE returns from the function
        // at once and would leave later tests in a temporary directory.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(start.path());
        Program t;
        // The paths stay where they were when the window was made.
        QDir::setCurrent(later.path());
        // The recording desktop opens nothing; it returns this answer and stores the questions and
        // paths it gets, which the comparisons below read.
        t.desktop.reportAnswer = choice;
        // clang-format off
        const std::map<QString, QAction *> actions{
            {"menuOtchetNov", t.ui.newReportItem}, {"ToolButton1", t.ui.newReportTool},
            {"menuPomRab", t.ui.helpItem},       {"ToolButton8", t.ui.helpTool},
            {"menuOtchetOtkr", t.ui.openReportItem}, {"ToolButton2", t.ui.openReportTool}};
        // clang-format on
        actions.at(action)->trigger();
        QDir::setCurrent(previous);
        // An absolute path, such as a report the user picked, is expected unchanged. A relative
        // one is completed with the start directory: "Help/PARVEL.chm" must come from there and
        // not from the directory made current later.
        const QStringList expected =
            opened.isEmpty() ? QStringList{}
                             : QStringList{QDir::isAbsolutePath(opened) ? opened : QDir(start.path()).filePath(opened)};
        QCOMPARE(t.desktop.opened, expected);
        // Only opening an existing report asks the user for a file. A new report and the help must
        // reach the desktop without a question, hence the expected count of 0.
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
            t.ui.exitItem->trigger();
        else
            t.click(t.ui.exitButton);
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
        // Where both breakers open at once, the set displays are expected with a leading space,
        // unlike the rows with a delayed trip. The texts are compared exactly, so the space
        // matters.
        QTest::newRow("K2: Q1 and Q3 at once") << 2 << QStringList{" 0,087", " 0,087", "0", " 0,087", "0", " 0,087"}
                                               << "ococc";
        QTest::newRow("K3: Q3 at once, Q1 after 600 ms") << 3 << line2Load << "ococc";
        QTest::newRow("K4: Q2 at once, Q4 after 600 ms") << 4 << line1Load << "cococ";
        QTest::newRow("K5: Q2 and Q4 at once") << 5 << QStringList{" 0,087", " 0,087", " 0,087", "0", " 0,087", "0"}
                                               << "cococ";
        QTest::newRow("K6: Q4 at once, Q2 after 600 ms") << 6 << line1Load << "cococ";
        // K7 loads both lines alike with 1,312 each. The difference is 0, below the settings of 1
        // and 1,5, so nothing trips and the fault current stays on the displays.
        QTest::newRow("K7: no set acts") << 7 << QStringList{" 0,000", " 0,000", " 1,312", " 1,312", " 1,312", " 1,312"}
                                         << "ccccc";
    }
    void tripSequenceOnAVirtualClock()
    {
        QFETCH(int, point);
        QFETCH(QStringList, endDisplays);
        QFETCH(QString, endBreakers);
        Program t(true);
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        t.click(t.ui.faultButtons[point]);
        // Exactly the delay of the second trip is advanced. runningCount() being 0 afterwards
        // shows that no timer is left that could change the picture later.
        t.clock.advance(600);
        QCOMPARE(t.clock.runningCount(), 0);
        QString breakers;
        for (int n = 1; n <= 5; ++n)
            breakers += t.ui.breakerSymbols[n]->color() == palette::red ? QLatin1Char('o') : QLatin1Char('c');
        QCOMPARE(breakers, endBreakers);
        QCOMPARE(t.displays(), endDisplays);
        // K7 is the one point where the sets stay idle. The lamps then keep their armed colour,
        // the fault remains applied and its panel stays locked; in the other rows the trips clear
        // the fault and unlock the panel.
        const bool acted = point != 7;
        QCOMPARE(t.ui.setLamps[1]->color(), acted ? palette::yellow : palette::lime);
        QCOMPARE(t.ui.setLamps[2]->color(), acted ? palette::yellow : palette::lime);
        QCOMPARE(t.ui.faultSigns[point]->isVisible(), !acted);
        QCOMPARE(t.ui.faultPanel->isEnabled(), acted);
    }

    void journalShowsTheWorkedExampleLive()
    {
        Program t(true);
        MainWindow &w = t.w;
        // The journal is opened before the work starts, so its rows have to appear while the
        // window is already showing.
        w.journalWindow()->present();
        t.armWorkedExample();
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        t.click(t.ui.faultButtons[1]);
        t.clock.advance(600);

        const QAbstractItemModel *events = w.journalWindow()->model(kit::journal::JournalWindow::EventsTab);
        // Keeps three columns of each event: the time in milliseconds from the fault, the element
        // concerned and the text. Column 1 is left out of the comparison.
        QList<QStringList> rows;
        for (int r = 0; r < events->rowCount(); ++r)
            rows << QStringList{events->index(r, 0).data().toString(), events->index(r, 2).data().toString(),
                                events->index(r, 3).data().toString()};
        // Events before the fault have no time and no element, so these two cells are empty. From
        // the fault on, time counts from 0, and the last row at 600 matches the delayed trip of
        // Q3.
        QCOMPARE(rows.first(), (QStringList{"", "", "Принят вариант 0"}));
        QVERIFY(rows.contains(QStringList{"", "", "Уставки переданы: 1 пк: 1 кА; 2 пк: 1,5 кА"}));
        QVERIFY(rows.contains(QStringList{"0", "Q1", "Отключён действием 1 пк"}));
        QCOMPARE(rows.last(), (QStringList{"600", "K1", "КЗ отключено выключателем Q3"}));
    }

    void workedExampleOnTheRealClock()
    {
        Program t;
        t.armWorkedExample();
        QCOMPARE(t.ui.setLamps[1]->color(), palette::lime);
        QCOMPARE(t.ui.setLamps[2]->color(), palette::lime);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        QCOMPARE(t.displays(), (QStringList{"0", "0", "0,0435", "0,0435", "0,0435", "0,0435"}));

        // Started before the click, so the measured time cannot be shorter than the delay that the
        // click sets going.
        QElapsedTimer clock;
        clock.start();
        t.click(t.ui.faultButtons[1]);
        // Set 1 opened Q1 at once; the back-fed current shows, set 2 waits.
        QCOMPARE(t.displays(), (QStringList{" 1,375", " 2,749", "0", " 1,375", " 1,375", " 1,375"}));
        // Q1 alone has opened so far. Q3 must still be closed, since set 2 acts after its delay,
        // although its 2,749 (1,375 from each of Q3 and Q4, before rounding) is already above the
        // setting of 1,5.
        QCOMPARE(t.breakerColors(),
                 (QList<QColor>{palette::red, palette::green, palette::green, palette::green, palette::green}));
        QVERIFY(t.ui.closeButtons[1]->isChecked()); // a trip leaves the switch alone
        QCOMPARE(t.ui.setLamps[1]->color(), palette::yellow);
        QCOMPARE(t.ui.setLamps[2]->color(), palette::yellow);
        QVERIFY(t.ui.resetButton->isVisible());
        QVERIFY(t.ui.faultSigns[1]->isVisible());
        QVERIFY(!t.ui.faultPanel->isEnabled());
        QVERIFY(!t.ui.twoPhase->isEnabled());

        // 600 ms later Timer2 opens Q3 and the fault loses its supply.
        QTRY_VERIFY_WITH_TIMEOUT(t.ui.faultSigns[1]->isHidden(), 5000);
        // The lower bound leaves 10 ms below the nominal 600 for timer granularity. The timeout of
        // 5000 ms above is only a generous upper limit, so a slow machine does not fail the test.
        QVERIFY2(clock.elapsed() >= 590, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(t.displays(), (QStringList{"0,087", "0,087", "0", " 0,087", "0", " 0,087"}));
        QCOMPARE(t.ui.breakerSymbols[3]->color(), palette::red);
        // Once the fault has lost its supply, the panel and the fault kinds unlock and the fault
        // button comes up, so another fault could be chosen.
        QVERIFY(t.ui.faultPanel->isEnabled());
        QVERIFY(t.ui.twoPhase->isEnabled());
        QVERIFY(!t.ui.faultButtons[1]->isChecked());

        // Reset opens the breakers, lights the set lamps as armed again and hides its own button.
        // Closing the breakers for another trial is left to the user.
        t.click(t.ui.resetButton);
        QCOMPARE(t.breakerColors(), repeated(palette::red, 5));
        QCOMPARE(t.ui.setLamps[1]->color(), palette::lime);
        QVERIFY(t.ui.resetButton->isHidden());
    }

    void displaysShowNoNumberTheyCannotHold_data()
    {
        QTest::addColumn<QStringList>("variant"); // Edit1 … Edit4
        QTest::addColumn<int>("fault");           // 0: none
        QTest::addColumn<QStringList>("expected");

        // 308 nines are just under 1e308, which a double still holds, so the field is accepted.
        // The fault current is then finite but far too long for a display, whereas the second row
        // divides by a reactance of zero. Both must appear as ∞.
        const QString huge(308, u'9');
        QTest::newRow("huge voltage: fault current too large for the displays")
            << QStringList{huge, "2,2", "55", "0,087"} << 1
            << QStringList{"∞", " 0,000", "∞", "0", "0", "0"};
        QTest::newRow("huge voltage on no reactance: unbounded")
            << QStringList{huge, "0,0", "55", "0,087"} << 1
            << QStringList{"∞", " 0,000", "∞", "0", "0", "0"};
        // Half of 0,123456789 is 0,0617283945, cut down to the eight characters of "0,061728".
        QTest::newRow("long load current: fewer digits")
            << QStringList{"110", "2,2", "55", "0,123456789"} << 0
            << QStringList{"0", "0", "0,061728", "0,061728", "0,061728", "0,061728"};
        // Half of 123456789123 is about 61728394562. It does not fit as a plain number, so it is
        // shown as "6,173E10", again eight characters.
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
        // The first acceptance unlocks the work with good values, and the row's own values go in
        // through a second one. By then the fields are read-only to the user, but setText still
        // changes them, and the expected currents show that the second acceptance reads them.
        t.acceptVariant(0);
        t.ui.variantTool->trigger();
        const auto fields = variantFields(t.windows.variant());
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(variant[static_cast<qsizetype>(i)]);
        t.click(variantAcceptButton(t.windows.variant()));
        for (int n = 1; n <= 5; ++n)
            t.click(t.ui.closeButtons[n]);
        if (fault)
            t.click(t.ui.faultButtons[fault]);
        QCOMPARE(t.displays(), expected);
        // Comparing texts would not reveal a clipped one, so the width is measured as well,
        // against the contents rectangle, which leaves out the display's frame.
        for (const QLabel *display : {static_cast<QLabel *>(t.ui.setDisplays[1]), static_cast<QLabel *>(t.ui.setDisplays[2]),
                                      static_cast<QLabel *>(t.ui.ammeters[1]), static_cast<QLabel *>(t.ui.ammeters[2]),
                                      static_cast<QLabel *>(t.ui.ammeters[3]), static_cast<QLabel *>(t.ui.ammeters[4])})
            QVERIFY2(display->fontMetrics().horizontalAdvance(display->text()) <= display->contentsRect().width(),
                     qPrintable(display->objectName()));
    }

    // Each display's width in characters is what its widget holds at its
    // font: that many of the widest characters fit, one more does not.
    void displayWidthsAreTheDisplaysOwn()
    {
        Program t;
        const std::pair<QLabel *, common::DisplayWidth> displays[] = {
            {t.ui.setDisplays[1], common::display::kSetCurrent},
            {t.ui.setDisplays[2], common::display::kSetCurrent},
            {t.ui.ammeters[1], common::display::kBreakerCurrent},
            {t.ui.ammeters[4], common::display::kBreakerCurrent},
        };
        for (const auto &[display, width] : displays) {
            const QFontMetrics metrics = display->fontMetrics();
            const int room = display->contentsRect().width();
            // The two checks pin the constant from both sides. If it were 8, eight zeros would
            // have to fit and nine would not, so changing the font or the widget's size without
            // the constant fails here.
            QVERIFY2(metrics.horizontalAdvance(QString(width.characters, u'0')) <= room,
                     qPrintable(display->objectName()));
            QVERIFY2(metrics.horizontalAdvance(QString(width.characters + 1, u'0')) > room,
                     qPrintable(display->objectName()));
        }
        // Line currents are shown on both kinds of display, so their character limit must not
        // exceed that of either.
        QVERIFY(common::display::kParallelLineCurrent.characters <= common::display::kSetCurrent.characters);
        QVERIFY(common::display::kParallelLineCurrent.characters <= common::display::kBreakerCurrent.characters);
    }
};

// Defined in another source file and declared here by hand, so the signature must be kept the same
// in both places.
int runProtectionCheckTest(int argc, char **argv);

int main(int argc, char *argv[])
{
    // Widgets need a QApplication, so it is created before the first test and outlives both runs.
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    int status = 0;
    {
        // The block destroys the test object before the second group of tests starts.
        MainWindowTest test;
        // qExec returns 0 when the tests pass. Combining the results with |= keeps a failure of
        // either group in the exit status, and the second group runs even when the first has
        // failed.
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runProtectionCheckTest(argc, argv);
    return status;
}

#include "mainwindow_test.moc"
