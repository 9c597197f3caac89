/*
 * Builds the main window and keeps its controls in step with the Trainer model. Clicks and hovers
 * go to the model, and render() then copies the model's state into the widgets; the model's
 * changed callback runs the same render(), so changes that start in the model show up too. The
 * commands open in stages: understanding the assignment reveals the variant, an accepted variant
 * enables the diagram and reveals the settings, and accepted settings unlock protection mode and
 * the protection check. The other windows can be opened once setDialogs() has supplied them. The
 * destructor cuts the timers and the callback off before the controls go.
 */
#include "mainwindow.h"

#include "appsetup.h"
#include "diagram.h"
#include "icons.h"
#include "protectioncheck.h"
#include "journalicon.h"
#include "journalwindow.h"
#include "assignmentdialog.h"
#include "aboutdialog.h"
#include "widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace parvel {

namespace {

// Where each breaker's symbol and control panel sit on the diagram, and the
// design names of its two buttons. Indexed by breaker number.
struct BreakerPlace {
    // Both points are top-left corners in the diagram panel's coordinates. The sizes are set
    // elsewhere: 20 by 22 for a symbol in buildDiagram(), 57 by 32 for a panel in
    // breakerPanelLook().
    QPoint symbol;
    QPoint panel;
    const char *closeName;
    const char *openName;
};
// Entry 0 is a blank filler, so a breaker's number indexes the table directly. The button names
// follow no single pattern ("Q1v" but "Qv2"), so they are listed here while buildDiagram()
// composes the regular names from the number.
constexpr auto breakerPlaces = std::to_array<BreakerPlace>({
    {{}, {}, "", ""},
    {{112, 61}, {112, 24}, "Q1v", "Q1o"},
    {{110, 152}, {110, 180}, "Qv2", "Q2o"},
    {{440, 61}, {404, 24}, "Qv3", "Qo3"},
    {{440, 152}, {404, 180}, "Qv4", "Q4o"},
    {{502, 106}, {496, 136}, "Qv5", "Qo5"},
});
// buildDiagram() indexes the table up to kBreakerCount without a check, so a mismatch has to stop
// the build.
static_assert(breakerPlaces.size() == kBreakerCount + 1, "a place for every breaker");

// The differential trainer's breaker panels: white, on the diagram.
kit::BreakerPanelLook breakerPanelLook()
{
    // The rectangles are relative to the panel. The close lamp and button take the left half and
    // the open ones the right: the buttons cover x 2 to 27 and 29 to 54 of the 57 pixels.
    return {
        .size = QSize(57, 32),
        .background = Qt::white,
        .lampOutline = {kit::Outline::Form::Round, QColor(0x40, 0x40, 0x40), 1, 0.5},
        .closeLamp = QRect(10, 1, 10, 10),
        .openLamp = QRect(37, 1, 10, 10),
        .buttonFont = common::sansFont(pt(8), true),
        .closeButton = QRect(2, 12, 26, 19),
        .openButton = QRect(29, 12, 26, 19),
    };
}

// Unset leaves the switch and gets silver, the colour the symbols are created with. With no
// default label, the compiler can warn about a status that has no case.
QColor statusColor(BreakerStatus status)
{
    switch (status) {
    case BreakerStatus::Closed:
        return palette::green;
    case BreakerStatus::Open:
        return palette::red;
    case BreakerStatus::Unset:
        break;
    }
    return palette::silver;
}

// Off shares the final return, whose grey is also the colour buildDiagram() creates the lamps
// with.
QColor lampColor(SetLamp lamp)
{
    switch (lamp) {
    case SetLamp::Armed:
        return palette::lime;
    case SetLamp::Tripped:
        return palette::yellow;
    case SetLamp::Off:
        break;
    }
    return palette::grey;
}

using Kind = ControlRow::Kind;
using enum ControlRow::Flag;

// The fault panel: the fault points, the fault kind and the modes.
const ControlRow faultPanelRows[] = {
    {Kind::Panel, "panelKZ", "", {8, 280, 337, 97}, ""},
    {Kind::Caption, "", "panelKZ", {6, 3, 200, 16}, "Точки  короткого замыкания", 9_pt, Plain, palette::maroon},
    {Kind::FlatButton, "K1B", "panelKZ", {6, 21, 25, 25}, "K1", 8_pt, Bold},
    {Kind::FlatButton, "K2B", "panelKZ", {34, 21, 25, 25}, "K2", 8_pt, Bold},
    {Kind::FlatButton, "K3B", "panelKZ", {62, 21, 25, 25}, "K3", 8_pt, Bold},
    {Kind::FlatButton, "K4B", "panelKZ", {90, 21, 25, 25}, "K4", 8_pt, Bold},
    {Kind::FlatButton, "K5B", "panelKZ", {118, 21, 25, 25}, "K5", 8_pt, Bold},
    {Kind::FlatButton, "K6B", "panelKZ", {146, 21, 25, 25}, "K6", 8_pt, Bold},
    {Kind::FlatButton, "K7B", "panelKZ", {174, 21, 25, 25}, "K7", 8_pt, Bold},
    {Kind::SunkenPanel, "PanelKind", "panelKZ", {5, 52, 196, 40}, ""},
    {Kind::Radio, "RadioButton1", "PanelKind", {8, 9, 88, 22}, "3фазн КЗ", 8_pt, Bold},
    {Kind::Radio, "RadioButton2", "PanelKind", {102, 9, 88, 22}, "2фазн КЗ", 8_pt, Bold},
    {Kind::Caption, "", "panelKZ", {210, 2, 122, 20}, "Р е ж и м ы ", 12_pt, Plain, palette::navy, Qt::AlignCenter},
    {Kind::SunkenPanel, "PanelMode", "panelKZ", {208, 24, 124, 68}, ""},
    {Kind::Radio, "RBIz", "PanelMode", {10, 9, 108, 22}, "Измерен", 8_pt, Bold},
    {Kind::Radio, "RBZ", "PanelMode", {10, 37, 108, 22}, "Защита", 8_pt, Bold},
};

// The instrument panel: the ammeters of Q1 … Q4.
const ControlRow instrumentPanelRows[] = {
    {Kind::Panel, "PanelPrib", "", {346, 280, 177, 97}, ""},
    {Kind::Caption, "", "PanelPrib", {0, 2, 177, 17}, "Панель приборов", 10_pt, Plain, palette::navy, Qt::AlignCenter},
    {Kind::Caption, "", "PanelPrib", {6, 21, 98, 16}, "Ток через Q1,кА", 8_pt, Plain, palette::black},
    {Kind::Display, "TokQ1", "PanelPrib", {104, 20, 66, 17}, ""},
    {Kind::Caption, "", "PanelPrib", {6, 40, 98, 16}, "Ток через Q2,кА", 8_pt, Plain, palette::black},
    {Kind::Display, "TokQ2", "PanelPrib", {104, 39, 66, 17}, ""},
    {Kind::Caption, "", "PanelPrib", {6, 59, 98, 16}, "Ток через Q3,кА", 8_pt, Plain, palette::black},
    {Kind::Display, "TokQ3", "PanelPrib", {104, 58, 66, 17}, ""},
    {Kind::Caption, "", "PanelPrib", {6, 78, 98, 16}, "Ток через Q4,кА", 8_pt, Plain, palette::black},
    {Kind::Display, "TokQ4", "PanelPrib", {104, 77, 66, 17}, ""},
};

} // namespace

// The trainer is built on m_settings, which the class declares before m_trainer, so the settings
// link is constructed earlier and destroyed later than the trainer that reads it. Keep that order
// of members.
MainWindow::MainWindow(Desktop &desktop, kit::TimerDriver &timers, QWidget *parent)
    : TrainerMainWindow(desktop, kDocuments, parent,
                        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint)
    , m_trainer(std::make_unique<Trainer>(m_settings))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Поперечная дифференциальная защита"));
    setFont(common::sansFont(pt(8)));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    central->setFixedSize(608, 386);
    // Without tracking, Qt sends mouse moves just while a button is held, and eventFilter() needs
    // the plain moves to clear the hover preview.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);

    // Made before the menus and the tool bar, because both connect to it, and after
    // setWindowTitle(), because it receives the title.
    m_journal = new kit::journal::JournalWindow(m_trainer->journal(), windowTitle(), this);
    m_journal->setRecorder([this] { m_trainer->recordReadingByHand(); });
    buildMenusAndToolBar();
    buildDiagram(central);
    buildFaultPanel(central);
    buildInstrumentPanel(central);

    m_resetButton = place(new FlatButton(QStringLiteral("Сброс"), central), 528, 304, 73, 25);
    m_resetButton->setObjectName(QStringLiteral("sbros"));
    connect(m_resetButton, &FlatButton::clicked, this, &MainWindow::resetClicked);
    m_exitButton = place(new FlatButton(QStringLiteral("Закрыть"), central), 528, 352, 73, 25);
    m_exitButton->setObjectName(QStringLiteral("SpeedButton1"));
    connect(m_exitButton, &FlatButton::clicked, this, &MainWindow::closeClicked);
    for (auto *b : {m_resetButton, m_exitButton})
        b->setFont(common::sansFont(pt(8), true));

    // Ties the window to the size its layout asks for, which rests on the fixed 608 by 386 client
    // area, so the user cannot resize it and the hand-placed controls keep fitting.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Timers, callback and first render come last: render() dereferences the controls made by the
    // build methods, so none of them may still be null when the model first reports a change.
    m_trainer->timers().attach(timers);
    m_trainer->setChangedCallback([this] { render(); });
    render();
}

// The journal window is a child of this one, so left alone it would be deleted by the base class
// destructor, after m_trainer and its journal were gone. Deleting it by hand puts it first.
MainWindow::~MainWindow()
{
    // The journal window reads the model's journal to its last moment.
    delete m_journal;
    m_journal = nullptr;
    // The model's trip timers may call back into the window; stop that
    // before the controls go away.
    m_trainer->timers().detach();
    // Drops the lambda that holds this, so the trainer cannot call render() while the members are
    // being destroyed.
    m_trainer->setChangedCallback({});
}

// Keeps just the addresses of the holders, so they must live as long as the window uses them.
// Connections to a dialog are put in whenMade() handlers, since the dialog may not exist yet.
void MainWindow::setDialogs(kit::LazyWindow<AssignmentDialog> &assignment, kit::LazyWindow<VariantDialog> &variant,
                            kit::LazyWindow<ProtectionSettingsPanel> &settings, kit::LazyWindow<AboutDialog> &about)
{
    m_assignment = &assignment;
    m_variant = &variant;
    m_settingsPanel = &settings;
    m_about = &about;
    // Gives the trainer access to the settings. Up to this point the link has no holder and
    // answers that both sets are out of service with pickups of 0.
    m_settings.dialog = &settings;
    assignment.whenMade([this](AssignmentDialog *dialog) {
        connect(dialog, &AssignmentDialog::understood, this, &MainWindow::assignmentUnderstood);
    });
    // Made before the settings handler below, which uses it as a receiver and calls it. In a
    // window without dialogs it stays null, so variantAccepted() and closeEvent() test it.
    m_check = new ProtectionCheck(*m_trainer, m_settings, this);
    settings.whenMade([this](ProtectionSettingsPanel *dialog) {
        connect(dialog, &ProtectionSettingsPanel::accepted, this, [this] {
            // The menu item and the tool button are separate actions and have to be enabled
            // together. The window does not disable them again, even when the settings are
            // reopened.
            m_checkItem->setEnabled(true);
            m_checkTool->setEnabled(true);
            m_check->settingsChanged();
        });
        // The in-service switches take effect at once, without accepting again.
        connect(dialog, &ProtectionSettingsPanel::inServiceChanged, m_check, &ProtectionCheck::settingsChanged);
        connect(dialog, &ProtectionSettingsPanel::pickupStored, m_check, &ProtectionCheck::settingChangedSoon);
    });
}

void MainWindow::setJournalWallClock(const kit::journal::Clock &clock)
{
    m_trainer->journal().setWallClock(clock);
}

void MainWindow::protectionCheckClicked()
{
    // The item is enabled by the handler that setDialogs() installs after making m_check, so an
    // enabled item also means that m_check is not null.
    if (m_checkItem->isEnabled())
        m_check->open();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The check window is closed first, if there is one, so that it does not stay up after the
    // main window.
    if (m_check && m_check->window())
        m_check->window()->close();
    QMainWindow::closeEvent(event);
}

// Needs the central widget and m_journal to exist. A command found in both the menu and the tool
// bar has two actions joined to one slot, so code that shows or enables such a command must treat
// both.
void MainWindow::buildMenusAndToolBar()
{
    // The slot's type is left open so that the lambda takes this class's slots and those inherited
    // from the kit alike. The action is returned for callers that change its state later.
    const auto item = [this](QMenu *menu, const QString &text, const QIcon &icon, auto slot) {
        QAction *action = menu->addAction(icon, text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu *report = menuBar()->addMenu(QStringLiteral("Отчет"));
    item(report, QStringLiteral("Новый"), icons::newReport(), &MainWindow::newReportClicked);
    item(report, QStringLiteral("Открыть"), icons::openReport(), &MainWindow::openReportClicked);
    report->addSeparator();
    item(report, QStringLiteral("Выход"), QIcon(), &MainWindow::closeClicked);

    QMenu *work = menuBar()->addMenu(QStringLiteral("Работа"));
    item(work, QStringLiteral("Задание"), icons::assignment(), &MainWindow::assignmentClicked);
    m_variantItem = item(work, QStringLiteral("Вариант"), icons::variant(), &MainWindow::variantClicked);
    m_settingsItem = item(work, QStringLiteral("Настройка"), icons::settings(), &MainWindow::settingsClicked);
    // assignmentUnderstood() reveals the variant item and variantAccepted() the settings item,
    // each with its tool button, which starts hidden as well.
    m_variantItem->setVisible(false);
    m_settingsItem->setVisible(false);
    // Available once the settings have been accepted.
    work->addSeparator();
    m_checkItem = item(work, QStringLiteral("Проверка защиты"), QIcon(), &MainWindow::protectionCheckClicked);
    m_checkItem->setObjectName(QStringLiteral("menuRabotaCheck"));
    m_checkItem->setEnabled(false);
    work->addSeparator();
    QAction *journal = work->addAction(kit::journal::journalIcon(), QStringLiteral("Журнал"));
    journal->setObjectName(QStringLiteral("menuRabotaJournal"));
    connect(journal, &QAction::triggered, m_journal, &kit::journal::JournalWindow::present);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Помощь"));
    item(help, QStringLiteral("Работа с программой"), icons::help(), &MainWindow::helpClicked);
    help->addSeparator();
    item(help, QStringLiteral("О программе"), icons::about(), &MainWindow::aboutClicked);

    // A child of the central widget placed by hand, not a docked tool bar. It takes the top 42
    // pixels of the client area, which is why the diagram starts at y = 48.
    m_toolBar = new QToolBar(centralWidget());
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setGeometry(0, 0, 608, 42);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The selector matches the object name set above, so renaming the tool bar would lose the
    // style.
    m_toolBar->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { border: none; padding: 1px 2px; spacing: 0px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF5FC, stop:1 #A6CAF0); }"));
    const auto tool = [this](const QString &hint, const QIcon &icon, auto slot) {
        QAction *action = m_toolBar->addAction(icon, hint);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, slot);
        // The tool bar creates the button itself, so it is fetched back through its action. The
        // button shows an icon without text, and the accessible name gives screen readers the
        // wording.
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action))) {
            button->setFixedSize(39, 38);
            button->setCursor(Qt::PointingHandCursor);
            button->setAccessibleName(hint);
        }
        return action;
    };
    tool(QStringLiteral("Новый отчет"), icons::newReport(), &MainWindow::newReportClicked);
    tool(QStringLiteral("Открыть отчет"), icons::openReport(), &MainWindow::openReportClicked);
    m_toolBar->addSeparator();
    tool(QStringLiteral("Задание"), icons::assignment(), &MainWindow::assignmentClicked);
    m_variantTool = tool(QStringLiteral("Вариант"), icons::variant(), &MainWindow::variantClicked);
    m_settingsTool = tool(QStringLiteral("Настройка"), icons::settings(), &MainWindow::settingsClicked);
    m_toolBar->addSeparator();
    tool(QStringLiteral("Работа с программой"), icons::help(), &MainWindow::helpClicked);
    // Last, so that no earlier button moves.
    m_toolBar->addSeparator();
    m_checkTool = tool(QStringLiteral("Проверка защиты"), kit::checkui::checkIcon(), &MainWindow::protectionCheckClicked);
    m_checkTool->setObjectName(QStringLiteral("ToolButtonCheckAction"));
    // The action and its button carry different object names, so that a lookup by name can tell
    // them apart.
    if (QWidget *button = m_toolBar->widgetForAction(m_checkTool))
        button->setObjectName(QStringLiteral("ToolButtonCheck"));
    m_checkTool->setEnabled(false);
    m_variantTool->setVisible(false);
    m_settingsTool->setVisible(false);

    // The journal comes after every button of the design, so none moves.
    m_toolBar->addSeparator();
    QAction *journalTool = kit::journal::makeJournalAction(*m_journal, this);
    m_toolBar->addAction(journalTool);
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(journalTool))) {
        button->setObjectName(QStringLiteral("ToolButtonJournal"));
        button->setFixedSize(39, 38);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(journalTool->toolTip());
    }
}

void MainWindow::buildDiagram(QWidget *central)
{
    m_diagram = place(makePanel(central, QStringLiteral("PanelRis"), QFrame::Panel, QColor(Qt::white)),
                      4, 48, 601, 225);
    // Disabling a widget disables its children too, so the breaker buttons take no clicks until
    // variantAccepted() enables the diagram.
    m_diagram->setEnabled(false);
    // Made before the other children because Qt stacks later siblings on top: the symbols, panels
    // and fault marks lie over the picture.
    new diagram::Picture(m_diagram);

    for (int n = 1; n <= kBreakerCount; ++n) {
        // For n = 3 the symbol goes to (440, 61) and the panel to (404, 24), and the names are
        // "Q3", "PanelQ3", "Qv3", "Qo3", "Slv3" and "Slo3".
        const BreakerPlace &at = breakerPlaces[n];
        m_breakerSymbols[n] = makeBreakerSymbol(QStringLiteral("Q%1").arg(n), palette::silver, m_diagram);
        m_breakerSymbols[n]->setGeometry(QRect(at.symbol, QSize(20, 22)));

        const kit::BreakerPanelNames names{QStringLiteral("PanelQ%1").arg(n), QString::fromLatin1(at.closeName),
                                           QString::fromLatin1(at.openName), QStringLiteral("Slv%1").arg(n),
                                           QStringLiteral("Slo%1").arg(n)};
        m_breakerPanels[n] = new kit::BreakerPanel(n, names, breakerPanelLook(), m_diagram);
        m_breakerPanels[n]->move(at.panel);
        // One pair of slots serves all the panels, since the signals bring the breaker's number
        // with them.
        connect(m_breakerPanels[n], &kit::BreakerPanel::closeClicked, this, &MainWindow::breakerCloseClicked);
        connect(m_breakerPanels[n], &kit::BreakerPanel::openClicked, this, &MainWindow::breakerOpenClicked);
    }

    // lamp and tok are references to the caller's array elements, so each call also stores the two
    // controls that render() updates later.
    const auto setPanel = [this](const QString &name, const QRect &geometry, std::optional<QColor> bg,
                                 const QString &lampName, const QString &caption, const QString &display,
                                 Indicator *&lamp, CurrentDisplay *&tok) {
        auto *panel = makePanel(m_diagram, name, QFrame::Box, bg);
        panel->setGeometry(geometry);
        lamp = place(makeSquareLamp(lampName, palette::grey, panel), 5, 8, 8, 8);
        place(makeCaption(caption, panel, Qt::black, common::sansFont(pt(8), true)), 16, 5, 28, 15);
        tok = place(new CurrentDisplay(display, panel), 45, 3, 60, 19);
        place(makeCaption(QStringLiteral("кA"), panel, Qt::black, common::sansFont(pt(8))), 108, 5, 18, 15);
        return panel;
    };
    setPanel(QStringLiteral("Panel1K"), QRect(184, 80, 129, 25), palette::silver, QStringLiteral("RZ1"),
             QStringLiteral("1 пк"), QStringLiteral("TOK1"), m_setLamps[1], m_setDisplays[1]);
    setPanel(QStringLiteral("Panel2k"), QRect(264, 110, 129, 25), std::nullopt, QStringLiteral("RZ2"),
             QStringLiteral("2 пк"), QStringLiteral("TOK2"), m_setLamps[2], m_setDisplays[2]);

    // Marks for all the points are made once, up front. render() shows at most one preview and one
    // applied fault by comparing k with the state.
    for (int k = 1; k <= kFaultPointCount; ++k) {
        m_markerLines[k] = new diagram::Lead(k, m_diagram);
        m_markers[k] = new diagram::Marker(k, m_diagram);
        m_faultSigns[k] = new diagram::FaultSign(k, m_diagram);
    }
}

void MainWindow::buildFaultPanel(QWidget *central)
{
    // The casts below are unchecked. A name must stand in faultPanelRows with the matching kind: a
    // missing name yields a null pointer, and another kind a pointer of the wrong type.
    const QHash<QString, QWidget *> controls = buildControls(central, faultPanelRows);
    const auto radio = [&](const char *name) { return static_cast<QRadioButton *>(controls.value(name)); };
    m_faultPanel = static_cast<QFrame *>(controls.value("panelKZ"));
    m_faultPanel->hide();
    m_faultPanel->setMouseTracking(true);
    m_faultPanel->installEventFilter(this);

    // The applied fault belongs to the model; the buttons show it.
    auto *points = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    // A click just reports its number, and render() sets which button is down from
    // faultButtonDown. All buttons may be up, because having no fault applied is a normal state.
    points->setFollowsClicks(false);
    for (int k = 1; k <= kFaultPointCount; ++k) {
        auto *button = static_cast<FlatButton *>(controls.value(QStringLiteral("K%1B").arg(k)));
        // Tracking delivers moves with no mouse button held, and the filter lets eventFilter()
        // turn them into a preview of point k.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        m_faultButtons[k] = button;
        points->addButton(button, k);
    }
    connect(points, &LatchGroup::idClicked, this, &MainWindow::faultClicked);

    // The two kinds and the two modes sit in separate sunken panels. Qt radio buttons exclude one
    // another among siblings, so choosing a kind leaves the mode alone.
    m_threePhase = radio("RadioButton1");
    m_twoPhase = radio("RadioButton2");
    m_threePhase->setChecked(true);
    // clicked comes from the user and not from setChecked(), so render() can set these buttons
    // without telling the trainer about a new choice.
    connect(m_threePhase, &QRadioButton::clicked, this, [this] {
        m_trainer->setFaultKind(FaultKind::ThreePhase);
        render();
    });
    connect(m_twoPhase, &QRadioButton::clicked, this, [this] {
        m_trainer->setFaultKind(FaultKind::TwoPhase);
        render();
    });

    m_measurementMode = radio("RBIz");
    m_protectionMode = radio("RBZ");
    // Checked before the toggled handlers are connected, so building the window does not run
    // measurementModeClicked().
    m_measurementMode->setChecked(true);
    m_protectionMode->setEnabled(false);
    // A radio button reports a selection only when it changes to checked.
    connect(m_measurementMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            measurementModeClicked();
    });
    // A change of mode makes both buttons emit toggled; the one being released sends false and is
    // ignored, so the trainer hears of the change once.
    connect(m_protectionMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            protectionModeClicked();
    });
}

void MainWindow::buildInstrumentPanel(QWidget *central)
{
    // makeCurrentDisplay is passed for the Display rows, which the cast to CurrentDisplay below
    // relies on.
    const QHash<QString, QWidget *> controls = buildControls(central, instrumentPanelRows, makeCurrentDisplay);
    m_instrumentPanel = static_cast<QFrame *>(controls.value("PanelPrib"));
    m_instrumentPanel->hide();
    for (int n = 1; n <= kLineBreakerCount; ++n)
        m_ammeters[n] = static_cast<CurrentDisplay *>(controls.value(QStringLiteral("TokQ%1").arg(n)));
}

// Copies the whole state each time, so a caller need not know what its action changed, and calling
// it twice gives the same picture. It reads the model and writes the widgets, not the other way
// round.
void MainWindow::render()
{
    const ParallelLineState &s = m_trainer->state();
    for (int n = 1; n <= kBreakerCount; ++n) {
        m_breakerSymbols[n]->setColor(statusColor(s.QStatus[n]));
        // The whole diagram is enabled or not; the panels follow it.
        m_breakerPanels[n]->render({s.closeLampLit[n], s.openLampLit[n], s.QCommand[n], true});
    }
    m_setLamps[1]->setColor(lampColor(s.RZ[1]));
    m_setLamps[2]->setColor(lampColor(s.RZ[2]));

    m_setDisplays[1]->showText(QString::fromStdString(s.text(Display::TOK1)));
    m_setDisplays[2]->showText(QString::fromStdString(s.text(Display::TOK2)));
    // Element 0 is a filler that the loop skips, so n = 2 reads TokQ2 without an offset.
    const auto ammeters = std::to_array<Display>({Display::TOK1, Display::TokQ1, Display::TokQ2, Display::TokQ3,
                                                  Display::TokQ4});
    static_assert(ammeters.size() == kLineBreakerCount + 1, "an ammeter for every line breaker");
    for (int n = 1; n <= kLineBreakerCount; ++n)
        m_ammeters[n]->showText(QString::fromStdString(s.text(ammeters[n])));

    for (int k = 1; k <= kFaultPointCount; ++k) {
        // Points count from 1, so a previewPoint of 0 matches no k and hides all the markers and
        // lines. With 3, just the third pair shows. The applied fault is compared separately and
        // may be shown without a preview.
        m_markers[k]->setVisible(s.previewPoint == k);
        m_markerLines[k]->setVisible(s.previewPoint == k);
        m_faultSigns[k]->setVisible(s.FaultPoint == k);
        m_faultButtons[k]->setChecked(s.faultButtonDown == k);
    }
    m_faultPanel->setEnabled(s.faultPanelEnabled);
    {
        const QSignalBlocker b1(m_threePhase);
        const QSignalBlocker b2(m_twoPhase);
        m_threePhase->setChecked(s.FaultKind == FaultKind::ThreePhase);
        m_twoPhase->setChecked(s.FaultKind == FaultKind::TwoPhase);
        m_threePhase->setEnabled(s.threePhaseEnabled);
        m_twoPhase->setEnabled(s.twoPhaseEnabled);
    }
    {
        // The mode buttons act on toggled, which setChecked() emits as well. Unblocked, this
        // update would enter a mode in the trainer again and call render() from inside render().
        const QSignalBlocker b1(m_measurementMode);
        const QSignalBlocker b2(m_protectionMode);
        m_measurementMode->setChecked(s.mode == Mode::Measurement);
        m_protectionMode->setChecked(s.mode == Mode::Protection);
    }
    m_resetButton->setVisible(s.sbrosVisible);
}

// Drives the hover preview from the events of the fault buttons, the fault panel and the central
// widget. Every path hands the event on to QMainWindow, so watching does not swallow it.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove && type != QEvent::Leave)
        return QMainWindow::eventFilter(watched, event);
    for (int k = 1; k <= kFaultPointCount; ++k) {
        if (watched != m_faultButtons[k])
            continue;
        // A locked fault panel shows no preview: no other point can be
        // chosen while a fault is applied, and the pointer over it is over
        // the background, so the preview of the applied point goes too.
        faultHovered(type == QEvent::Leave || !m_faultButtons[k]->isEnabled() ? 0 : k);
        return QMainWindow::eventFilter(watched, event);
    }
    // A move over a fault button also reaches its panel (the button ignores
    // it); only the background itself hides the preview.
    if (type == QEvent::MouseMove && (watched == m_faultPanel || watched == centralWidget())) {
        // The position is relative to the watched widget, which is what childAt() expects. The
        // result is null over bare background.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QWidget *under = static_cast<QWidget *>(watched)->childAt(at);
        // The search starts at index 1 because element 0 is null. A null result from childAt()
        // would match it, the background would pass for a fault button, and the preview would stay
        // on.
        if (std::find(m_faultButtons.begin() + 1, m_faultButtons.end(), under) == m_faultButtons.end())
            faultHovered(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::faultHovered(int point)
{
    // Moves arrive in a stream: over "K3" each one asks for point 3. Stopping when the point is
    // unchanged saves a full render() per move.
    if (m_trainer->state().previewPoint == point)
        return;
    m_trainer->hoverFaultButton(point);
    render();
}

// The cast does not check its range, so index has to be the number of a VariantField value.
void MainWindow::setVariantValue(int index, double value)
{
    m_trainer->setVariantValue(static_cast<VariantField>(index), value);
}

// Opens the working part of the window. The breakers are put in their open state before render(),
// so that the first picture of the enabled diagram already shows it.
void MainWindow::variantAccepted()
{
    m_diagram->setEnabled(true);
    m_faultPanel->show();
    m_instrumentPanel->show();
    m_trainer->showBreakersOpen();
    m_settingsItem->setVisible(true);
    m_settingsTool->setVisible(true);
    render();
    if (m_check)
        m_check->settingsChanged();
}

// Passes the number to the trainer's variantAccepted(). The window's own method of that name is a
// separate step, which reveals the panels.
void MainWindow::variantChosen(int number)
{
    m_trainer->variantAccepted(number);
}

// Informs the trainer and nothing else; protection mode stays as it was until settingsAccepted().
void MainWindow::settingsStored()
{
    m_trainer->settingsStored();
}

// Lifts the lock that the constructor and settingsClicked() put on protection mode. The lock lives
// in the button itself: render() sets which mode is checked but not whether it may be chosen.
void MainWindow::settingsAccepted()
{
    m_protectionMode->setEnabled(true);
    m_trainer->settingsAccepted();
    render();
}

// get() makes the dialog on first use, and the handler from setDialogs() then connects its
// understood signal.
void MainWindow::assignmentClicked()
{
    if (m_assignment)
        m_assignment->get()->showCentred();
}

void MainWindow::variantClicked()
{
    if (m_variant)
        showOver(m_variant->get(), this);
}

// Opening the settings leaves protection mode and locks it. Closing the dialog without accepting
// therefore leaves the window in measurement mode until the settings are accepted. The render
// comes first, so the window behind the dialog already shows this.
void MainWindow::settingsClicked()
{
    m_trainer->enterMeasurementMode();
    m_protectionMode->setEnabled(false);
    render();
    if (m_settingsPanel)
        showOver(m_settingsPanel->get(), this);
}

void MainWindow::aboutClicked()
{
    if (m_about)
        showOver(m_about->get(), this);
}

// Calling it again changes nothing, so the assignment can be reopened and confirmed at any time.
void MainWindow::assignmentUnderstood()
{
    m_variantItem->setVisible(true);
    m_variantTool->setVisible(true);
}

void MainWindow::breakerCloseClicked(int breaker)
{
    m_trainer->closeBreaker(breaker);
    render();
}

void MainWindow::breakerOpenClicked(int breaker)
{
    m_trainer->openBreaker(breaker);
    render();
}

// The clicked button does not latch by itself; it goes down if the trainer's state names it after
// applyFault().
void MainWindow::faultClicked(int point)
{
    m_trainer->applyFault(point);
    render();
}

void MainWindow::measurementModeClicked()
{
    m_trainer->enterMeasurementMode();
    render();
}

// The user gets here once settingsAccepted() has enabled the radio button.
void MainWindow::protectionModeClicked()
{
    m_trainer->enterProtectionMode();
    render();
}

// The button that leads here is shown or hidden by render() from sbrosVisible, so the render after
// the reset also settles whether it stays.
void MainWindow::resetClicked()
{
    m_trainer->reset();
    render();
}

} // namespace parvel
