#pragma once

// "Максимальная токовая направленная защита": the directional trainer's main
// window. It owns the Trainer (the network, breakers, faults and protection)
// and the eight relay timers, forwards every click, hover and timer expiry to
// the Trainer and then paints what the Trainer's views say. What is purely a
// matter of the window (which menu items are shown, which "В"/"О" button is
// down, the ammeters' font colour) lives here.
//
// The per-breaker, per-fault and per-relay handlers keep their design names
// (Q1vClick .. Q8vClick, Q1oClick .. Q8oClick, k1Click .. k8Click,
// k1MouseMove .. k8MouseMove, Timer1Timer .. Timer8Timer); each forwards its
// number to one shared body (QvClick(n) and so on), and the controls and
// timers are wired to them from tables.

#include "documents.h"
#include "qttimerdriver.h"
#include "settingshost.h"
#include "trainer.h"
#include "variantdialog.h"
#include "widgets.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace kestrum {

class DiagramView;
class FaultMarker;
class AboutDialog;
class InputErrorDialog;
class ProtectionSettingsPanel;
class VariantDialog;
class AssignmentDialog;
class SelectivityCheck;

} // namespace kestrum

namespace kit::journal {
class JournalWindow;
}

namespace kestrum {

// Design name TForm1.
class MainWindow : public QMainWindow, public SettingsHost, public VariantTarget, private RelaySwitches
{
    Q_OBJECT
public:
    // desktop and timers must outlive the window. Without a timer driver
    // the relays run on Qt's precise timers.
    explicit MainWindow(Desktop &desktop, kit::TimerDriver *timers = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one, in the start order.
    void setDialogs(AssignmentDialog *zadan, VariantDialog *var, InputErrorDialog *fault, ProtectionSettingsPanel *nastr, AboutDialog *about);

    Trainer &trainer() { return m_trainer; }
    const Trainer &trainer() const { return m_trainer; }
    Desktop &desktop() override { return m_desktop; }
    InputErrorDialog *formFault() const { return m_fault; }
    const DocumentPaths &documents() const { return m_documents; }
    SelectivityCheck *selectivityCheck() const { return m_check; }
    // The journal of events and readings ("Работа" → "Журнал").
    kit::journal::JournalWindow *journalWindow() const { return m_journal; }

    // --- VariantTarget ---------------------------------------------------
    RingState &variantData() override { return m_trainer.ring(); }
    // Every breaker shown open: panel enabled, "О" down, "О" lamp red,
    // symbol dark red.
    void showAllBreakersOpen() override;
    void setAmmeterFontColor(const QColor &color) override;
    // After the data is stored: all breakers open, the fault panel, the
    // settings commands and the settings tool button shown.
    void variantAccepted() override;
    // The variant whose data the dialog holds, -1 for data typed without one.
    void variantChosen(int number) override;
    // "Отмена": both buttons of every breaker up, "О" lamps and symbols
    // silver, panels disabled.
    void deactivateBreakers() override;
    void takeKeyboard() override { setFocus(Qt::OtherFocusReason); }
    kit::InputErrorDialog *inputErrorDialog() override;

    // --- what the assignment dialog does --------------------------------
    void showVariantCommands();

    // --- SettingsHost ---------------------------------------------------
    void setPickupCurrent(int relay, double kiloamperes) override;
    void setTripDelay(int relay, double seconds) override;
    void protectionConfigured() override;
    void protectionWithdrawn() override;
    void showInputError(const QString &fieldName) override;
    void settingsFileLoaded(const QString &path) override;
    void settingsFileSaved(const QString &path) override;

    // Paints every view of the trainer.
    void render();

    // The shared bodies of the numbered handlers below, n = 1..8.
    void QvClick(int n);
    void QoClick(int n);
    void kClick(int n);
    void kMouseMove(int n);
    void TimerTimer(int n);

signals:
    void closed();

public slots:
    void Q1vClick() { QvClick(1); }
    void Q2vClick() { QvClick(2); }
    void Q3vClick() { QvClick(3); }
    void Q4vClick() { QvClick(4); }
    void Q5vClick() { QvClick(5); }
    void Q6vClick() { QvClick(6); }
    void Q7vClick() { QvClick(7); }
    void Q8vClick() { QvClick(8); }
    void Q1oClick() { QoClick(1); }
    void Q2oClick() { QoClick(2); }
    void Q3oClick() { QoClick(3); }
    void Q4oClick() { QoClick(4); }
    void Q5oClick() { QoClick(5); }
    void Q6oClick() { QoClick(6); }
    void Q7oClick() { QoClick(7); }
    void Q8oClick() { QoClick(8); }
    void k1Click() { kClick(1); }
    void k2Click() { kClick(2); }
    void k3Click() { kClick(3); }
    void k4Click() { kClick(4); }
    void k5Click() { kClick(5); }
    void k6Click() { kClick(6); }
    void k7Click() { kClick(7); }
    void k8Click() { kClick(8); }
    void k1MouseMove() { kMouseMove(1); }
    void k2MouseMove() { kMouseMove(2); }
    void k3MouseMove() { kMouseMove(3); }
    void k4MouseMove() { kMouseMove(4); }
    void k5MouseMove() { kMouseMove(5); }
    void k6MouseMove() { kMouseMove(6); }
    void k7MouseMove() { kMouseMove(7); }
    void k8MouseMove() { kMouseMove(8); }
    void Timer1Timer() { TimerTimer(1); }
    void Timer2Timer() { TimerTimer(2); }
    void Timer3Timer() { TimerTimer(3); }
    void Timer4Timer() { TimerTimer(4); }
    void Timer5Timer() { TimerTimer(5); }
    void Timer6Timer() { TimerTimer(6); }
    void Timer7Timer() { TimerTimer(7); }
    void Timer8Timer() { TimerTimer(8); }

    void BtnIzmerenClick();
    void BtnNastrClick();
    void BtnRZClick();
    void SbrosClick();
    void RB3Click();
    void RB2Click();
    void RB2MouseMove();
    void FormMouseMove();
    void Image1MouseMove();
    void PanelKZMouseMove();

    void MenuReportNewClick();
    void ToolButtonNewReportClick();
    void MenuReportOpenClick();
    void ToolButtonOpenReportClick();
    void N2Click();
    void SpeedButton1Click();
    void MenuWorkZadanClick();
    void ToolButtonZadanClick();
    void MenuWorkVarClick();
    void ToolButtonVariantClick();
    void MenuWorkNastrClick();
    void ToolButtonSetupClick();
    void MenuWorkNastrOpenClick();
    void MenuWorkNastrSaveClick();
    void MenuHelpHelpClick();
    void ToolButtonHelpClick();
    void MenuHelpAboutClick();
    void MenuWorkCheckClick();   // "Проверка селективности"
    void ToolButtonCheckClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RelayPanel
    {
        Panel *panel = nullptr;    // PanelRZn
        QLabel *caption = nullptr; // LabelRZn
        Indicator *lamp = nullptr;     // SLRZn
        QWidget *mark = nullptr;   // NalKWn, relays 1..6
        QLabel *ammeter = nullptr; // An
        QLabel *unit = nullptr;    // AnT
    };
    struct BreakerPanel
    {
        Panel *panel = nullptr; // PanelQn
        FlatButton *close = nullptr;
        FlatButton *open = nullptr;
        Indicator *closeLamp = nullptr; // SLnv
        Indicator *openLamp = nullptr;  // SLno
        Indicator *symbol = nullptr;    // Qn
        LatchGroup *group = nullptr;
    };

    void buildMenus();
    void buildToolBar(QWidget *client);
    void buildDiagram(QWidget *client);
    void buildRelayPanels(QWidget *client);
    void buildBreakerPanels(QWidget *client);
    void buildFaultPanel(QWidget *client);
    void buildBoard(QWidget *client);
    void showSettingsPanel();
    void setAllCloseButtonsDown();

    void renderAmmeters();
    void renderBreakers();
    void renderFaultButtons();
    void renderMarker();
    void renderFaultPanel();
    void renderBoard();
    void renderRelayPanels();
    void renderModes();

    bool relayEnabled(int relay) const override;
    bool directionalEnabled(int relay) const override;

    Desktop &m_desktop;
    DocumentPaths m_documents;
    std::unique_ptr<kit::QtTimerDriver> m_ownTimers; // when no driver was given
    Trainer m_trainer;
    kit::journal::JournalWindow *m_journal = nullptr;

    AssignmentDialog *m_zadan = nullptr;
    VariantDialog *m_var = nullptr;
    InputErrorDialog *m_fault = nullptr;
    ProtectionSettingsPanel *m_nastr = nullptr;
    AboutDialog *m_about = nullptr;

    QToolBar *m_toolBar = nullptr;
    QAction *m_toolVariant = nullptr;
    QAction *m_toolSetup = nullptr;
    QAction *m_menuWorkVar = nullptr;
    QAction *m_menuWorkNastr = nullptr;
    QAction *m_menuWorkNastrOpen = nullptr;
    QAction *m_menuWorkNastrSave = nullptr;
    QAction *m_menuWorkCheck = nullptr; // "Проверка селективности"
    QAction *m_toolCheck = nullptr;
    SelectivityCheck *m_check = nullptr;
    void enableCheck();

    DiagramView *m_diagram = nullptr;
    std::array<RelayPanel, kRelayCount> m_relays{};
    std::array<BreakerPanel, kBreakerCount> m_breakers{};

    Panel *m_faultPanel = nullptr; // PanelKZ
    FlatButton *m_sbros = nullptr;
    LatchGroup *m_modeGroup = nullptr;
    FlatButton *m_btnIzmeren = nullptr;
    FlatButton *m_btnNastr = nullptr;
    FlatButton *m_btnRZ = nullptr;
    QRadioButton *m_rb3 = nullptr;
    QRadioButton *m_rb2 = nullptr;
    LatchGroup *m_faultGroup = nullptr;
    std::array<FlatButton *, kFaultPointCount> m_faultButtons{};

    Panel *m_board = nullptr; // PanelInf
    QLabel *m_boardTitle = nullptr; // InfTablo
    std::array<QLabel *, kRelayCount> m_boardBoxes{};
    QLabel *m_faultText = nullptr; // MestoKZ
    FaultMarker *m_marker = nullptr;
    FlatButton *m_close = nullptr; // SpeedButton1 "Закрыть"
};

} // namespace kestrum
