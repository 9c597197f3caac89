/*
 * Builds the trainer's main window in code and keeps its controls in step with the trainer model.
 * Clicks and hovers are passed to m_trainer, which holds the state of breakers, faults and modes;
 * the render functions then read that state back and repaint the controls. The trainer can also
 * ask for a repaint itself through its changed callback. The dialogs come in later through
 * setDialogs(), are made when first needed, and report back through methods such as
 * variantAccepted() and settingsAccepted(), which open the work step by step: assignment, variant,
 * settings, protection.
 */
#include "mainwindow.h"

#include "appsetup.h"
#include "artwork.h"
#include "checkwindow.h"
#include "dialogs.h"
#include "selectivitycheck.h"
#include "journalwindow.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace kestrum {

namespace {

// Places of the window design, left/top in client pixels, for 1..8.
// clang-format off
constexpr auto kRelayPanelAt = std::to_array<QPoint>({
    {197, 56}, {424, 56}, {605, 100}, {605, 276}, {424, 332}, {205, 332}, {605, 0}, {605, 380}});
constexpr QSize kRelayPanelSize(89, 57);
constexpr std::array<QPoint, kBreakerCount> kBreakerPanelAt{{
    {162, 162}, {500, 162}, {550, 206}, {548, 300}, {492, 434}, {164, 434}, {548, 29}, {548, 484}}};
constexpr QSize kBreakerPanelSize(52, 38);
constexpr auto kBreakerSymbolAt = std::to_array<QPoint>({
    {182, 131}, {518, 131}, {582, 175}, {582, 350}, {517, 405}, {184, 405}, {583, 73}, {589, 452}});

// Captions laid over the diagram: text and top-left corner.
struct DiagramCaption
{
    const char *text;
    QPoint at;
};
// The last caption is the Cyrillic letter, the one before it the Latin one that looks the same.
// The object names are built from the text, so the two labels still get different names.
constexpr std::array<DiagramCaption, 17> kDiagramCaptions{{
    {"Q1", {156, 118}}, {"Q2", {519, 113}}, {"Q3", {612, 191}}, {"Q4", {612, 340}},
    {"Q5", {521, 388}}, {"Q6", {157, 392}}, {"Q7", {612, 61}},  {"Q8", {619, 441}},
    {"Л1", {348, 121}}, {"Л2", {712, 264}}, {"Л3", {348, 394}}, {"Н1", {724, 76}},
    {"Н2", {724, 455}}, {"A", {133, 97}},   {"B", {540, 92}},   {"C", {540, 350}},
    {"С", {93, 300}},
}};
// clang-format on

const QColor kDarkRed(0xD2, 0x00, 0x00);
const QColor kRelayPanelRest(0xE0, 0xE0, 0xE0);
const QColor kRelayPanelArmed(0xD5, 0xF9, 0xF9);

// The fault panel at full height, and collapsed to its reset button.
constexpr int kFaultPanelHeight = 425;
// The reset button takes rows 4 to 31, so a height of 36 leaves 4 pixels free below it and cuts
// off everything from the mode panel, which starts at 38, downwards.
constexpr int kFaultPanelCollapsedHeight = 36;

// The fault panel from the top, in its own coordinates: "СБРОС", the mode
// panel with its title and three buttons (in the mode panel's coordinates),
// the fault title, the fault kinds and the fault buttons K1 … K8.
using Kind = ControlRow::Kind;
using enum ControlRow::Flag;

const ControlRow kResetButton{Kind::EdgedButton, "Sbros", "", {3, 4, 60, 28}, "СБРОС", 13_px, Bold, palette::maroon};
constexpr QRect kModePanelPlace(3, 38, 60, 104);
const ControlRow kModeTitle{Kind::Label, "Label1", "", {0, 3, 60, 15}, "РЕЖИМ", 11_px, Bold, palette::black, Qt::AlignCenter};
// A mode button together with the slot its click calls, so that the table below is the one place
// that ties a caption to its action.
struct ModeButtonRow {
    ControlRow control;
    void (MainWindow::*clicked)();
};
// The order is fixed: buildFaultPanel() takes the buttons by index as measurement, settings and
// protection. A row moved here would give renderModes() the wrong button to press.
const std::array<ModeButtonRow, 3> kModeButtons{{
    {{Kind::EdgedButton, "BtnIzmeren", "", {2, 20, 56, 25}, "Измерен", 11_px}, &MainWindow::measurementModeClicked},
    {{Kind::EdgedButton, "BtnNastr", "", {2, 47, 56, 25}, "Настройка", 11_px}, &MainWindow::settingsModeClicked},
    {{Kind::EdgedButton, "BtnRZ", "", {2, 74, 56, 25}, "Защита", 11_px}, &MainWindow::protectionModeClicked},
}};
const ControlRow kFaultTitle{Kind::Label, "Label2", "", {3, 147, 60, 16}, "К З ", 13_px, Bold, palette::black, Qt::AlignCenter};
// Taken by index as well: the first row becomes m_threePhase and the second m_twoPhase.
const std::array<ControlRow, 2> kFaultKinds{{
    {Kind::Radio, "RB3", "", {7, 166, 56, 18}, "3-х ф.", 11_px, HandCursor},
    {Kind::Radio, "RB2", "", {7, 186, 56, 18}, "2-х ф.", 11_px, HandCursor},
}};
// K n stands at the first place moved down by n pitches.
constexpr QRect kFaultButtonPlace(3, 186, 60, 24);
// With buttons 24 high this leaves 2 pixels between them. K 1 stands at 186 + 26 = 212, just under
// the "2-х ф." button, and K 8 at 186 + 8 * 26 = 394, ending at 418 inside the panel's 425.
constexpr int kFaultButtonPitch = 26;

// Where the fault marker stands for K1..K8.
// clang-format off
constexpr auto kMarkerAt = std::to_array<QPoint>({
    {280, 90}, {400, 90}, {690, 132}, {688, 308}, {396, 364}, {282, 364}, {690, 30}, {690, 410}});
// clang-format on

static_assert(kRelayPanelAt.size() == kRelayCount, "a place for every relay panel");
// std::to_array takes its size from the list, so a forgotten or surplus place would still compile;
// these asserts tie each list to the count its loops and look-ups run by.
static_assert(kBreakerSymbolAt.size() == kBreakerCount, "a place for every breaker symbol");
static_assert(kMarkerAt.size() == kFaultPointCount, "a place for the marker at every fault point");

// The colour functions name every case and have no default, so a compiler can warn when the
// enumeration grows. The resting value leaves the switch and shares the return below it with
// anything unexpected.
QColor symbolColour(BreakerStatus status)
{
    switch (status) {
    case BreakerStatus::Closed: return palette::green;
    case BreakerStatus::Open: return kDarkRed;
    case BreakerStatus::Unset: break;
    }
    return palette::silver;
}

QColor captionColour(FaultCaption caption)
{
    switch (caption) {
    case FaultCaption::Hovered: return palette::navy;
    case FaultCaption::Applied: return palette::red;
    case FaultCaption::Rest: break;
    }
    return palette::grey;
}

QColor titleColour(BoardTitle title)
{
    switch (title) {
    case BoardTitle::Tripped: return palette::aqua;
    case BoardTitle::TrippedRelay6: return palette::yellow;
    case BoardTitle::Rest: break;
    }
    return palette::silver;
}

QColor lampColour(RelayLamp lamp)
{
    switch (lamp) {
    case RelayLamp::Armed: return palette::lime;
    case RelayLamp::Tripped: return palette::red;
    case RelayLamp::Off: break;
    }
    return palette::silver;
}

// Panel background and caption colour of the relay panels.
std::pair<QColor, QColor> relayPanelColours(RelayPanelLook look)
{
    switch (look) {
    case RelayPanelLook::Dimmed: return {palette::grey, palette::silver};
    case RelayPanelLook::Armed: return {kRelayPanelArmed, palette::maroon};
    case RelayPanelLook::Rest: break;
    }
    return {kRelayPanelRest, palette::grey};
}

} // namespace

// The order of the steps counts. The trainer gets its timers first, the journal window exists
// before the menus and the tool bar connect to it, and the first render() runs only when all the
// controls it reaches have been made.
MainWindow::MainWindow(Desktop &desktop, kit::TimerDriver *timers, QWidget *parent)
    : TrainerMainWindow(desktop, kDocuments, parent)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Максимальная токовая направленная защита"));
    // No maximize button is asked for, in keeping with the fixed size set at the end of the
    // constructor.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Without a driver from the caller the window makes one and owns it. A driver that is passed
    // in is only borrowed, so it has to stay alive until the destructor detaches the trainer's
    // timers.
    if (!timers) {
        m_ownTimers = std::make_unique<kit::QtTimerDriver>();
        timers = m_ownTimers.get();
    }
    m_trainer.timers().attach(*timers);
    // The callback holds a bare pointer to this window and repaints controls that do not exist yet
    // at this point, so the trainer must report no change before the build functions below have
    // run.
    m_trainer.setChangedCallback([this] { render(); });
    m_trainer.setSwitches(this);
    m_check = new SelectivityCheck(m_trainer, *this, this);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(760, 557);
    client->setAutoFillBackground(true);
    setBackgroundColor(client, QColor(0xEF, 0xEF, 0xEF));
    // Qt sends move events without a pressed button only to widgets that track the mouse. The
    // client area is a plain QWidget with no signal for them, so eventFilter() picks them up and
    // treats them as a move over the background.
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    // Takes the window title as it is now, so the title has to be set before this line.
    m_journal = new kit::journal::JournalWindow(m_trainer.journal(), windowTitle(), this);
    m_journal->setRecorder([this] { m_trainer.recordReadingByHand(); });

    buildMenus();
    buildToolBar(client);
    // Among siblings Qt draws the later one on top, so the diagram has to be made before the relay
    // and breaker panels, the fault panel and the board that stand on it.
    buildDiagram(client);
    buildRelayPanels(client);
    buildBreakerPanels(client);
    buildFaultPanel(client);
    buildBoard(client);

    m_marker = new FaultMarker(client);
    // Stays hidden until renderMarker() finds that the trainer wants it shown; that function also
    // moves it to its place.
    m_marker->hide();

    m_close = makeEdgedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Закрыть"), client);
    m_close->setGeometry(672, 496, 81, 25);
    m_close->setFont(common::sansFont(12, true));
    connect(m_close, &FlatButton::clicked, this, &MainWindow::closeClicked);

    // Binds the window to the size hint of its layout. As the client area is fixed at 760 by 557,
    // the user cannot resize the window, and the places given in client pixels stay right.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    render();
}

MainWindow::~MainWindow()
{
    // The journal window reads the trainer's journal to its last moment.
    delete m_journal;
    m_journal = nullptr;
    // A timer must not reach the window while its controls go away.
    m_trainer.timers().detach();
    // The trainer still holds a callback that captures this window and a pointer to it. Both are
    // taken back here, before the base classes start to delete the controls that render() would
    // touch.
    m_trainer.setChangedCallback({});
    m_trainer.setSwitches(nullptr);
}

void MainWindow::setDialogs(kit::LazyWindow<AssignmentDialog> &assignment, kit::LazyWindow<VariantDialog> &variant,
                            kit::LazyWindow<InputErrorDialog> &inputError, kit::LazyWindow<ProtectionSettingsPanel> &settings,
                            kit::LazyWindow<AboutDialog> &about)
{
    // Keeps only the addresses of the holders, which belong to the caller and must live as long as
    // the window uses them. No dialog is made here; connections that need one wait in whenMade()
    // until it exists. The handlers that use these pointers test them for null first.
    m_assignment = &assignment;
    m_variant = &variant;
    m_inputError = &inputError;
    m_settingsPanel = &settings;
    m_about = &about;
    assignment.whenMade([this](AssignmentDialog *dialog) {
        connect(dialog, &AssignmentDialog::understood, this, &MainWindow::assignmentUnderstood);
    });
    // The check follows the panel's switches, which take effect without
    // handing the settings over again.
    settings.whenMade([this](ProtectionSettingsPanel *panel) {
        // findChildren() returns the boxes that exist at this moment, so a check box added to the
        // panel after it was made would not reach the check.
        for (QCheckBox *box : panel->findChildren<QCheckBox *>())
            connect(box, &QCheckBox::toggled, m_check, &SelectivityCheck::settingsChanged);
    });
}

// ---- building the window ---------------------------------------------------

void MainWindow::buildMenus()
{
    // Returns the action so that the caller can keep those that are shown or enabled later; for
    // the others the result is dropped, since the menu owns them.
    auto item = [this](QMenu *menu, const QString &name, const QString &text, void (MainWindow::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *report = menuBar()->addMenu(QStringLiteral("Отчёт"));
    report->setObjectName(QStringLiteral("MenuReport"));
    item(report, QStringLiteral("MenuReportNew"), QStringLiteral("Новый"), &MainWindow::newReportClicked);
    item(report, QStringLiteral("MenuReportOpen"), QStringLiteral("Открыть..."), &MainWindow::openReportClicked);
    report->addSeparator();
    item(report, QStringLiteral("N2"), QStringLiteral("Выход"), &MainWindow::closeClicked);

    QMenu *work = menuBar()->addMenu(QStringLiteral("Работа"));
    work->setObjectName(QStringLiteral("MenuWork"));
    work->setSeparatorsCollapsible(true); // no dangling line while the settings items are hidden
    item(work, QStringLiteral("MenuWorkZadan"), QStringLiteral("Задание"), &MainWindow::assignmentClicked);
    m_menuVariant = item(work, QStringLiteral("MenuWorkVar"), QStringLiteral("Вариант"), &MainWindow::variantClicked);
    work->addSeparator();
    m_menuNewSettings = item(work, QStringLiteral("MenuWorkNastr"), QStringLiteral("Новая настройка"),
                             &MainWindow::newSettingsClicked);
    m_menuOpenSettings = item(work, QStringLiteral("MenuWorkNastrOpen"), QStringLiteral("Открыть настройки"),
                              &MainWindow::openSettingsClicked);
    m_menuSaveSettings = item(work, QStringLiteral("MenuWorkNastrSave"), QStringLiteral("Сохранить настройки"),
                              &MainWindow::saveSettingsClicked);
    // These items appear as the work advances: the variant after assignmentUnderstood(), new and
    // open settings after variantAccepted(), and saving after settingsAccepted().
    for (QAction *hidden : {m_menuVariant, m_menuNewSettings, m_menuOpenSettings, m_menuSaveSettings})
        hidden->setVisible(false);
    // Available once settings have been handed over; stays so, since the
    // check is meant to follow the student's later changes.
    work->addSeparator();
    m_menuCheck = item(work, QStringLiteral("MenuWorkCheck"), QStringLiteral("Проверка селективности"),
                       &MainWindow::selectivityCheckClicked);
    m_menuCheck->setEnabled(false);
    work->addSeparator();
    // Added without the helper above, whose handler has to be a method of MainWindow; this item
    // calls the journal window directly.
    QAction *journal = work->addAction(QStringLiteral("Журнал"));
    journal->setObjectName(QStringLiteral("MenuWorkJournal"));
    connect(journal, &QAction::triggered, m_journal, &kit::journal::JournalWindow::present);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    item(help, QStringLiteral("MenuHelpHelp"), QStringLiteral("Справка"), &MainWindow::helpClicked);
    help->addSeparator();
    item(help, QStringLiteral("MenuHelpAbout"), QStringLiteral("О программе"), &MainWindow::aboutClicked);
}

void MainWindow::buildToolBar(QWidget *client)
{
    // The bar is an ordinary child of the client area and is not docked with addToolBar(), so the
    // main window's layout leaves it alone and it keeps the place given here in client pixels.
    m_toolBar = new QToolBar(client);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setGeometry(0, 0, 752, 29);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The action and the button Qt makes for it get separate names: for "ToolButtonHelp" the
    // button takes that name and the action "ToolButtonHelpAction". The button exists only after
    // addAction(), so it is looked up afterwards. As the bar shows icons alone, the hint also
    // serves as the accessible name.
    auto tool = [this](const QString &name, Picture picture, const QString &hint, void (MainWindow::*handler)(),
                       bool handCursor) {
        QAction *action = m_toolBar->addAction(pictureIcon(picture), hint);
        action->setObjectName(name + QStringLiteral("Action"));
        action->setToolTip(hint);
        QWidget *button = m_toolBar->widgetForAction(action);
        button->setObjectName(name);
        button->setAccessibleName(hint);
        if (handCursor)
            button->setCursor(Qt::PointingHandCursor);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_toolBar->addSeparator();
    tool(QStringLiteral("ToolButtonNewReport"), Picture::NewReport, QStringLiteral("Новый отчет"),
         &MainWindow::newReportClicked, true);
    tool(QStringLiteral("ToolButtonOpenReport"), Picture::OpenReport, QStringLiteral("Открыть отчет"),
         &MainWindow::openReportClicked, true);
    m_toolBar->addSeparator();
    tool(QStringLiteral("ToolButtonZadan"), Picture::Assignment, QStringLiteral("Задание на работу"),
         &MainWindow::assignmentClicked, true);
    m_toolVariant = tool(QStringLiteral("ToolButtonVariant"), Picture::Variant, QStringLiteral("Вариант"),
                         &MainWindow::variantClicked, true);
    m_toolSetup = tool(QStringLiteral("ToolButtonSetup"), Picture::Setup, QStringLiteral("Настройка защиты"),
                       &MainWindow::newSettingsClicked, true);
    m_toolBar->addSeparator();
    tool(QStringLiteral("ToolButtonHelp"), Picture::Help, QStringLiteral("Помощь"), &MainWindow::helpClicked,
         false);
    // Last, so that no earlier button moves.
    m_toolBar->addSeparator();
    // Built by hand, because the helper above takes its icon from the Picture set and this one
    // comes from the shared check code.
    m_toolCheck = m_toolBar->addAction(kit::checkui::checkIcon(), QStringLiteral("Проверка селективности"));
    m_toolCheck->setObjectName(QStringLiteral("ToolButtonCheckAction"));
    if (QWidget *button = m_toolBar->widgetForAction(m_toolCheck)) {
        button->setObjectName(QStringLiteral("ToolButtonCheck"));
        button->setAccessibleName(QStringLiteral("Проверка селективности"));
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_toolCheck, &QAction::triggered, this, &MainWindow::selectivityCheckClicked);
    m_toolCheck->setEnabled(false);
    // The two buttons come into view together with their menu items, in assignmentUnderstood() and
    // variantAccepted().
    m_toolVariant->setVisible(false);
    m_toolSetup->setVisible(false);

    // The journal comes after every button of the design, so none moves.
    m_toolBar->addSeparator();
    QAction *journal = kit::journal::makeJournalAction(*m_journal, this);
    m_toolBar->addAction(journal);
    QWidget *journalButton = m_toolBar->widgetForAction(journal);
    journalButton->setObjectName(QStringLiteral("ToolButtonJournal"));
    journalButton->setAccessibleName(journal->toolTip());
    journalButton->setCursor(Qt::PointingHandCursor);

    // The style's margins leave the buttons 21 pixels high, too low for the
    // 24 x 24 pictures. The bar keeps its place and height and every button
    // its left edge, top and width; the buttons grow down into the bar's
    // bottom margin, and each picture is drawn whole at its own size.
    if (QLayout *buttons = m_toolBar->layout()) {
        const QMargins margins = buttons->contentsMargins();
        buttons->setContentsMargins(margins.left(), margins.top() - 2, margins.right(), margins.bottom() - 2);
    }
    // Has to run after the last button is added, or that button would keep its old icon.
    // Separators are actions too, but have no icon and are passed over.
    for (QAction *action : m_toolBar->actions())
        if (!action->icon().isNull())
            action->setIcon(naturalSizeIcon(action->icon(), 24));
}

void MainWindow::buildDiagram(QWidget *client)
{
    m_diagram = new DiagramView(client);
    connect(m_diagram, &DiagramView::mouseMoved, this, &MainWindow::backgroundHovered);

    const QFont captionFont = common::sansFont(14, true);
    for (const DiagramCaption &c : kDiagramCaptions) {
        const QString text = QString::fromUtf8(c.text);
        QLabel *label = makeLabel(QStringLiteral("Caption") + text, text, client, QRect(c.at, QSize(26, 18)),
                                  captionFont, palette::navy);
        // Lets the mouse through to whatever lies beneath, the diagram or the client area, so that
        // a move over a caption still counts as a move over the background.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Breakers, relays and fault points are numbered from 1, while the arrays of this window start
    // at 0; the place of Q1 is kBreakerSymbolAt[0]. Loops here run over the numbers and subtract 1
    // for each look-up.
    for (int n = 1; n <= kBreakerCount; ++n) {
        auto *symbol = makeBreakerSymbol(QStringLiteral("Q%1").arg(n), client);
        symbol->setGeometry(QRect(kBreakerSymbolAt[n - 1], QSize(25, 25)));
        symbol->setAccessibleDescription(QStringLiteral("Выключатель Q%1").arg(n));
        m_breakers[n - 1].symbol = symbol;
    }
}

void MainWindow::buildRelayPanels(QWidget *client)
{
    for (int n = 1; n <= kRelayCount; ++n) {
        RelayPanel &r = m_relays[n - 1];
        r.panel = new Panel(QStringLiteral("PanelRZ%1").arg(n), kRelayPanelRest, client);
        r.panel->setGeometry(QRect(kRelayPanelAt[n - 1], kRelayPanelSize));
        r.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        r.panel->setLineWidth(1);

        r.caption = makeLabel(QStringLiteral("LabelRZ%1").arg(n), QStringLiteral("РЗ %1").arg(n), r.panel,
                              QRect(6, 3, 50, 16), common::sansFont(13, true), palette::grey);

        r.lamp = makeLamp(QStringLiteral("SLRZ%1").arg(n), r.panel);
        r.lamp->setGeometry(72, 6, 10, 10);

        // Only the relays up to kDirectionalRelayCount get the blue mark. The rest have none, so
        // renderRelayPanels() has to test the pointer before it uses it.
        if (n <= kDirectionalRelayCount) {
            r.mark = new QFrame(r.panel);
            r.mark->setObjectName(QStringLiteral("NalKW%1").arg(n));
            r.mark->setAccessibleName(QStringLiteral("NalKW%1").arg(n));
            r.mark->setGeometry(6, 21, 30, 4);
            r.mark->setAutoFillBackground(true);
            setBackgroundColor(r.mark, palette::blue);
            r.mark->hide();
        }

        r.ammeter = makeLabel(QStringLiteral("A%1").arg(n), QStringLiteral("0"), r.panel, QRect(5, 30, 55, 20),
                              common::sansFont(13, true), palette::silver);
        r.ammeter->setAccessibleDescription(QStringLiteral("A%1").arg(n));
        r.ammeter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        r.ammeter->setAlignment(Qt::AlignCenter);
        r.ammeter->setAutoFillBackground(true);
        setBackgroundColor(r.ammeter, QColor(0x00, 0x53, 0x00));

        r.unit = makeLabel(QStringLiteral("A%1T").arg(n), QStringLiteral("kA"), r.panel, QRect(61, 30, 23, 20),
                           common::sansFont(12), palette::silver);
        r.unit->setAlignment(Qt::AlignCenter);
        r.unit->setAutoFillBackground(true);
        setBackgroundColor(r.unit, QColor(0x00, 0x5E, 0x00));
    }
}

void MainWindow::buildBreakerPanels(QWidget *client)
{
    // One look serves all the breaker panels. Each lamp is centred over its button: the closing
    // lamp at 9 + 4.5 = 13.5 over a button at 2 + 11.5 = 13.5, the opening lamp at 34 + 4.5 = 38.5
    // over one at 27 + 11.5 = 38.5. Moving one means moving the other.
    const kit::BreakerPanelLook look{
        .size = kBreakerPanelSize,
        .background = Qt::black,
        .backgroundForButtons = true,
        .keepsMouse = true,
        .lampOutline = {kit::Outline::Form::Round, palette::black, 1, 0.5},
        .lampsPassPointer = true,
        .closeLamp = QRect(9, 3, 9, 9),
        .openLamp = QRect(34, 3, 9, 9),
        .buttonLook = FlatButton::Look::Edged,
        .buttonFont = common::sansFont(13, true),
        .captionColor = QColor(Qt::white),
        .buttonsReportMouseMoves = true,
        .buttonsDescribed = true,
        .closeButton = QRect(2, 14, 23, 22),
        .openButton = QRect(27, 14, 23, 22),
    };
    for (int n = 1; n <= kBreakerCount; ++n) {
        const kit::BreakerPanelNames names{QStringLiteral("PanelQ%1").arg(n), QStringLiteral("Q%1v").arg(n),
                                           QStringLiteral("Q%1o").arg(n), QStringLiteral("SL%1v").arg(n),
                                           QStringLiteral("SL%1o").arg(n)};
        auto *panel = new kit::BreakerPanel(n, names, look, client);
        panel->move(kBreakerPanelAt[n - 1]);
        // Disabled only as a starting state; from the first render() on, the trainer's
        // panelEnabled decides.
        panel->setEnabled(false);
        // Both signals carry the number the panel was made with, so one pair of slots serves all
        // the breakers.
        connect(panel, &kit::BreakerPanel::closeClicked, this, &MainWindow::breakerCloseClicked);
        connect(panel, &kit::BreakerPanel::openClicked, this, &MainWindow::breakerOpenClicked);
        m_breakers[n - 1].panel = panel;
    }
}

void MainWindow::buildFaultPanel(QWidget *client)
{
    m_faultPanel = new Panel(QStringLiteral("PanelKZ"), palette::silver, client);
    m_faultPanel->setGeometry(12, 56, 66, kFaultPanelHeight);
    m_faultPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_faultPanel->setMouseTracking(true);
    connect(m_faultPanel, &Panel::mouseMoved, this, &MainWindow::backgroundHovered);

    m_reset = makeControl<FlatButton>(kResetButton, m_faultPanel);
    m_reset->setEnabled(false);
    connect(m_reset, &FlatButton::clicked, this, &MainWindow::resetClicked);

    auto *modes = new Panel(QStringLiteral("Panel1"), palette::silver, m_faultPanel);
    modes->setGeometry(kModePanelPlace);
    modes->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    makeControl(kModeTitle, modes);
    // Exactly one mode is in force at a time, so the group never lets all three buttons come up.
    m_modeGroup = new LatchGroup(LatchGroup::Release::KeepOneDown, this);
    std::array<FlatButton *, kModeButtons.size()> modeButtons{};
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
        auto *button = makeControl<FlatButton>(kModeButtons[i].control, modes);
        m_modeGroup->addButton(button);
        connect(button, &FlatButton::clicked, this, kModeButtons[i].clicked);
        modeButtons[i] = button;
    }
    m_modeMeasure = modeButtons[0];
    m_modeSetup = modeButtons[1];
    m_modeProtection = modeButtons[2];
    m_modeGroup->setDown(m_modeMeasure);
    // No settings have been handed over yet. settingsAccepted() makes the mode available,
    // protectionWithdrawn() takes it away again, and renderModes() brings the button into line.
    m_modeProtection->setEnabled(false);

    QWidget *kzTitle = makeControl(kFaultTitle, m_faultPanel);
    // Only the panel's bare background restores the fault buttons and the
    // marker; its title and "3-х ф." have no hover of their own.
    kzTitle->setAttribute(Qt::WA_NoMousePropagation);

    std::array<QRadioButton *, kFaultKinds.size()> kinds{};
    for (std::size_t i = 0; i < kFaultKinds.size(); ++i)
        kinds[i] = makeControl<QRadioButton>(kFaultKinds[i], m_faultPanel);
    m_threePhase = kinds[0];
    m_twoPhase = kinds[1];
    m_threePhase->setAttribute(Qt::WA_NoMousePropagation);
    // Chosen before the toggled signals are connected below, so this starting choice does not run
    // threePhaseChosen().
    m_threePhase->setChecked(true);
    for (QRadioButton *rb : kinds) {
        // While a fault holds the panel the student must still read which
        // kind the currents belong to, as the red "K n" captions stay.
        QPalette colours = rb->palette();
        // Styles differ in the palette role they draw a radio button's text with, so the active
        // colour is copied into the disabled group for each of the three.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
        rb->setPalette(colours);
    }
    // A radio button has no signal for mouse moves; with tracking on, eventFilter() sees them and
    // calls twoPhaseHovered().
    m_twoPhase->setMouseTracking(true);
    m_twoPhase->installEventFilter(this);
    // The two buttons share a parent and so exclude each other, and one choice makes both emit
    // toggled. Acting only on the button that goes on tells the trainer about the change once.
    connect(m_threePhase, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            threePhaseChosen();
    });
    connect(m_twoPhase, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            twoPhaseChosen();
    });

    // Unlike the modes, this group may have no button down, which is how the panel looks while no
    // fault is applied.
    m_faultGroup = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    for (int n = 1; n <= kFaultPointCount; ++n) {
        // The row is given raw pointers into these two arrays, so they must stay alive until
        // makeControl() has read it; temporaries inside the initializer would be gone by then.
        const QByteArray name = QStringLiteral("k%1").arg(n).toUtf8();
        const QByteArray caption = QStringLiteral("K %1").arg(n).toUtf8();
        const ControlRow row{Kind::EdgedButton, name.constData(), "",
                             kFaultButtonPlace.translated(0, kFaultButtonPitch * n), caption.constData(), 13_px, Bold,
                             palette::grey};
        auto *button = makeControl<FlatButton>(row, m_faultPanel);
        m_faultGroup->addButton(button);
        // The lambdas copy n, since the loop variable no longer exists when a click or a move
        // arrives.
        connect(button, &FlatButton::clicked, this, [this, n] { faultClicked(n); });
        connect(button, &FlatButton::mouseMoved, this, [this, n] { faultHovered(n); });
        m_faultButtons[n - 1] = button;
    }
    // Shown by variantAccepted(), as there is nothing to apply a fault to before a variant is
    // chosen.
    m_faultPanel->hide();
}

void MainWindow::buildBoard(QWidget *client)
{
    m_board = new Panel(QStringLiteral("PanelInf"), Qt::black, client);
    m_board->setGeometry(16, 224, 505, 42);
    m_boardTitle = makeLabel(QStringLiteral("InfTablo"), QStringLiteral("С р а б о т а л и   з а щ и т ы"), m_board,
                             QRect(8, 3, 236, 17), common::sansFont(13, true), palette::silver);
    for (int n = 1; n <= kRelayCount; ++n) {
        // The boxes are 24 wide at a pitch of 30, which leaves gaps of 6: relay 1 stands at 256
        // and relay 8 at 256 + 30 * 7 = 466, ending at 490 on a board 505 wide.
        QLabel *box = makeLabel(QStringLiteral("InfRZ%1").arg(n), QString::number(n), m_board,
                                QRect(256 + 30 * (n - 1), 3, 24, 17), common::sansFont(13, true), palette::silver);
        box->setAccessibleDescription(QStringLiteral("InfRZ%1").arg(n));
        box->setAlignment(Qt::AlignCenter);
        box->setAutoFillBackground(true);
        setBackgroundColor(box, Qt::black);
        m_boardBoxes[n - 1] = box;
    }
    m_faultText = makeLabel(QStringLiteral("MestoKZ"), QString(), m_board, QRect(8, 22, 489, 18),
                            common::sansFont(13, true), palette::yellow);
    m_board->hide();
}

// ---- rendering -------------------------------------------------------------

void MainWindow::render()
{
    // Brings every part of the window up to the trainer's present state. Actions whose effects can
    // spread, such as a fault or a breaker operation, end with this call; handlers that touch one
    // part only call the matching function below.
    renderAmmeters();
    renderBreakers();
    renderFaultButtons();
    renderMarker();
    renderFaultPanel();
    renderBoard();
    renderRelayPanels();
    renderModes();
}

void MainWindow::renderAmmeters()
{
    for (int n = 1; n <= kRelayCount; ++n) {
        const QString text = QString::fromStdString(m_trainer.ammeterText(n));
        QLabel *ammeter = m_relays[n - 1].ammeter;
        // Text that has not changed is left alone, so a repaint caused by something else does not
        // disturb the label.
        if (ammeter->text() != text)
            ammeter->setText(text);
    }
}

void MainWindow::renderBreakers()
{
    for (int n = 1; n <= kBreakerCount; ++n) {
        const BreakerView &view = m_trainer.breaker(n);
        BreakerPanel &b = m_breakers[n - 1];
        // The lamps and the symbol are fed from separate fields of the view, so the symbol can
        // stay silver for an unset breaker whatever the lamps show.
        b.panel->render({view.closeLampLit, view.openLampLit, m_trainer.breakerCommand(n), view.panelEnabled});
        b.symbol->setColor(symbolColour(view.status));
    }
}

void MainWindow::renderFaultButtons()
{
    for (int n = 1; n <= kFaultPointCount; ++n) {
        FlatButton *button = m_faultButtons[n - 1];
        button->setCaptionColor(captionColour(m_trainer.faultCaption(n)));
        // Replaces the latch state the click itself gave the button. With fault point 3 only K 3
        // is down; if the trainer did not take the fault over, the button comes up again.
        button->setChecked(m_trainer.faultPoint() == n);
    }
}

void MainWindow::renderMarker()
{
    const MarkerView &marker = m_trainer.marker();
    // kNoFault has no entry in kMarkerAt, so the look-up is made only for a real point; K 3, for
    // example, takes entry 2, which is (690, 132). Without a point the marker keeps its last
    // place.
    if (marker.point != kNoFault)
        m_marker->move(kMarkerAt[static_cast<std::size_t>(marker.point - 1)]);
    m_marker->setVisible(marker.visible);
    // Brought to the front each time, so that no sibling that overlaps its place can cover it.
    if (marker.visible)
        m_marker->raise();
}

void MainWindow::renderFaultPanel()
{
    const FaultPanelView &panel = m_trainer.faultPanel();
    m_faultPanel->setEnabled(panel.enabled);
    // Collapsing only cuts the panel off below the reset button. The controls beneath that edge
    // keep their state and are back as they were when the full height returns.
    const int height = panel.collapsed ? kFaultPanelCollapsedHeight : kFaultPanelHeight;
    if (m_faultPanel->height() != height)
        m_faultPanel->resize(m_faultPanel->width(), height);
    // The button is a child of the fault panel, so it can be pressed only while the panel is
    // enabled as well, whatever is set here.
    m_reset->setEnabled(panel.resetEnabled);
}

void MainWindow::renderBoard()
{
    const BoardView &board = m_trainer.board();
    setTextColor(m_boardTitle, titleColour(board.title));
    for (int n = 1; n <= kRelayCount; ++n) {
        QLabel *box = m_boardBoxes[n - 1];
        // boxLit is indexed by the relay number itself, while m_boardBoxes starts at 0: relay 6
        // reads boxLit[6] and paints m_boardBoxes[5]. The lamps and marks in renderRelayPanels()
        // follow the same rule.
        const bool lit = board.boxLit[n];
        setTextColor(box, lit ? palette::lime : palette::silver);
        setBackgroundColor(box, lit ? palette::blue : Qt::black);
    }
    const QString text = QString::fromStdString(board.faultText);
    if (m_faultText->text() != text)
        m_faultText->setText(text);
    m_board->setVisible(board.visible);
}

void MainWindow::renderRelayPanels()
{
    const RelayPanelsView &view = m_trainer.relayPanels();
    // The look is common to all the relay panels; only the lamps and the directional marks differ
    // from relay to relay.
    const auto [background, caption] = relayPanelColours(view.look);
    for (int n = 1; n <= kRelayCount; ++n) {
        RelayPanel &r = m_relays[n - 1];
        r.panel->setBackground(background);
        setTextColor(r.caption, caption);
        r.lamp->setColor(lampColour(view.lamp[n]));
        if (r.mark)
            r.mark->setVisible(view.directionalMarkShown[n]);
    }
}

void MainWindow::renderModes()
{
    // The trainer's mode decides which button is down, not the last click, so the latch goes back
    // if the trainer stayed in its former mode.
    switch (m_trainer.mode()) {
    case Mode::Measurement: m_modeGroup->setDown(m_modeMeasure); break;
    case Mode::Settings: m_modeGroup->setDown(m_modeSetup); break;
    case Mode::Protection: m_modeGroup->setDown(m_modeProtection); break;
    }
    m_modeProtection->setEnabled(m_trainer.protectionAvailable());
}

// ---- breakers and faults ---------------------------------------------------

void MainWindow::breakerCloseClicked(int n)
{
    m_trainer.closeBreaker(n);
    render();
}

void MainWindow::breakerOpenClicked(int n)
{
    m_trainer.openBreaker(n);
    render();
}

void MainWindow::faultClicked(int n)
{
    m_trainer.applyFault(n);
    render();
}

void MainWindow::faultHovered(int n)
{
    // Hovers come in with every mouse move, so the three hover handlers redraw only the fault
    // captions and the marker and leave out the full render().
    m_trainer.hoverFaultButton(n);
    renderFaultButtons();
    renderMarker();
}

void MainWindow::threePhaseChosen()
{
    m_trainer.setFaultKind(FaultKind::ThreePhase);
}

void MainWindow::twoPhaseChosen()
{
    m_trainer.setFaultKind(FaultKind::TwoPhase);
}

void MainWindow::twoPhaseHovered()
{
    m_trainer.hoverTwoPhaseButton();
    renderFaultButtons();
    renderMarker();
}

void MainWindow::backgroundHovered()
{
    m_trainer.hoverBackground();
    renderFaultButtons();
    renderMarker();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == centralWidget()) {
            backgroundHovered();
        } else if (watched == m_twoPhase) {
            // While no mouse button is pressed, a radio button ignores a move and Qt offers it to
            // the parent panel, which would undo this hover at once. With a button pressed the
            // event has to go on, because the radio button uses it to notice the pointer leaving
            // it.
            twoPhaseHovered();
            // A hover over the button is its own; the panel behind it must
            // not take it for a move over the background.
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- modes -----------------------------------------------------------------

void MainWindow::measurementModeClicked()
{
    m_trainer.enterMeasurementMode();
    render();
}

void MainWindow::settingsModeClicked()
{
    // Differs from newSettingsClicked() only in passing false instead of true. In both, the mode
    // is entered and drawn before the panel comes up.
    m_trainer.enterSettingsMode(false);
    render();
    showSettingsPanel();
}

void MainWindow::protectionModeClicked()
{
    m_trainer.enterProtectionMode();
    render();
}

void MainWindow::resetClicked()
{
    m_trainer.reset();
    render();
}

void MainWindow::showSettingsPanel()
{
    // get() makes the panel if it does not exist yet. The trainer's present T1 and T2 are handed
    // over at each call, so the panel does not depend on what it was given before.
    if (m_settingsPanel)
        m_settingsPanel->get()->showPanel(m_trainer.state().T1, m_trainer.state().T2);
}

// ---- the variant dialog's and the assignment's effects ---------------------

void MainWindow::showAllBreakersOpen()
{
    m_trainer.showBreakersOpen();
    renderBreakers();
}

void MainWindow::setAmmeterFontColor(const QColor &color)
{
    // No render function sets these colours, so they hold until the next call of this method.
    for (RelayPanel &r : m_relays) {
        setTextColor(r.ammeter, color);
        setTextColor(r.unit, color);
    }
}

void MainWindow::variantChosen(int number)
{
    // Passes only the number on to the trainer; the window's own changes for a new variant are
    // made in variantAccepted().
    m_trainer.variantAccepted(number);
}

void MainWindow::variantAccepted()
{
    // The trainer's breakers are set before render() draws them, and the check is told last, when
    // both the trainer and the window are already in their new state.
    m_trainer.setAllBreakersOpen();
    m_faultPanel->show();
    m_menuNewSettings->setVisible(true);
    m_menuOpenSettings->setVisible(true);
    m_toolSetup->setVisible(true);
    render();
    m_check->settingsChanged();
}

void MainWindow::deactivateBreakers()
{
    m_trainer.deactivateBreakers();
    renderBreakers();
}

void MainWindow::assignmentUnderstood()
{
    m_menuVariant->setVisible(true);
    m_toolVariant->setVisible(true);
}

// ---- settings panel --------------------------------------------------------

void MainWindow::setPickupCurrent(int relay, double kiloamperes)
{
    // Takes one value at a time, in kiloamperes. The protection mode is not opened by this, only
    // by settingsAccepted().
    m_trainer.setPickupCurrent(relay, kiloamperes);
    // A hand-over that stops at a bad field keeps what came before it.
    m_check->settingChangedSoon();
}

void MainWindow::setTripDelay(int relay, double seconds)
{
    m_trainer.setTripDelay(relay, seconds);
    m_check->settingChangedSoon();
}

void MainWindow::settingsAccepted()
{
    // The relay timers get the new delays before the protection mode becomes available, so that
    // mode cannot be entered with old intervals. renderModes() comes after the flag it reads has
    // been set.
    m_trainer.applyTimerIntervals();
    m_menuSaveSettings->setVisible(true);
    m_trainer.setProtectionAvailable(true);
    renderModes();
    enableCheck();
    m_check->settingsChanged();
}

void MainWindow::enableCheck()
{
    // The menu item and the tool button are switched together and nothing in this class disables
    // them again.
    m_menuCheck->setEnabled(true);
    m_toolCheck->setEnabled(true);
}

void MainWindow::selectivityCheckClicked()
{
    // The menu item's own state serves as the condition, so a call that does not come from one of
    // the two actions is also refused until settings have been accepted.
    if (m_menuCheck->isEnabled())
        m_check->open();
}

void MainWindow::protectionWithdrawn()
{
    // Takes back the protection mode alone; saving the settings and the selectivity check stay
    // available.
    m_trainer.setProtectionAvailable(false);
    renderModes();
}

void MainWindow::settingsFileLoaded(const QString &path)
{
    // The trainer gets the bare file name without its folder, so "work/set1.dat" arrives as
    // "set1.dat".
    m_trainer.settingsFileLoaded(QFileInfo(path).fileName().toStdString());
}

void MainWindow::settingsFileSaved(const QString &path)
{
    m_trainer.settingsFileSaved(QFileInfo(path).fileName().toStdString());
}

kit::InputErrorDialog *MainWindow::inputErrorDialog()
{
    // Makes the dialog if needed, and returns null when setDialogs() has supplied no holder, so a
    // caller has to test the result.
    return m_inputError ? m_inputError->get() : nullptr;
}

void MainWindow::showInputError(const QString &fieldName, QWidget *field)
{
    if (m_inputError)
        m_inputError->get()->reportEmptyInOwnWindow(fieldName, field);
}

// Until the panel is made, its boxes are as it starts.
bool MainWindow::relayEnabled(int relay) const
{
    // Uses ifMade() and not get(), so that merely asking about a relay does not create the panel.
    const ProtectionSettingsPanel *panel = m_settingsPanel ? m_settingsPanel->ifMade() : nullptr;
    return panel ? panel->relayEnabled(relay) : ProtectionSettingsPanel::kRelayInServiceAtStart;
}

bool MainWindow::directionalEnabled(int relay) const
{
    // The same rule as in relayEnabled(): an unmade panel answers with its starting value.
    const ProtectionSettingsPanel *panel = m_settingsPanel ? m_settingsPanel->ifMade() : nullptr;
    return panel ? panel->directionalEnabled(relay) : ProtectionSettingsPanel::kDirectionalAtStart;
}

// ---- menus and tool bar ----------------------------------------------------

void MainWindow::assignmentClicked()
{
    if (!m_assignment)
        return;
    // Opened without blocking the main window. As it may already be open behind other windows, it
    // is also raised and activated; the about box is treated the same way.
    AssignmentDialog *assignment = m_assignment->get();
    assignment->show();
    assignment->raise();
    assignment->activateWindow();
}

void MainWindow::variantClicked()
{
    // exec() runs the dialog modally and returns only when it is closed, so the main window takes
    // no input while a variant is being chosen.
    if (m_variant)
        m_variant->get()->exec();
}

void MainWindow::newSettingsClicked()
{
    m_trainer.enterSettingsMode(true);
    render();
    showSettingsPanel();
}

void MainWindow::openSettingsClicked()
{
    if (m_settingsPanel)
        m_settingsPanel->get()->loadSettings();
}

void MainWindow::saveSettingsClicked()
{
    if (m_settingsPanel)
        m_settingsPanel->get()->saveSettings();
}

void MainWindow::aboutClicked()
{
    if (!m_about)
        return;
    AboutDialog *about = m_about->get();
    about->show();
    about->raise();
    about->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The check's window is a separate one that may not have been made, hence the test; closing it
    // here keeps it from staying open after the main window. closed() goes out last, because
    // main() answers it by quitting the application.
    event->accept();
    if (m_check->window())
        m_check->window()->close();
    emit closed();
}

} // namespace kestrum
