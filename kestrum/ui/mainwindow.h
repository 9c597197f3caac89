#pragma once

// "Максимальная токовая направленная защита": the directional trainer's main
// window. It owns the Trainer (the network, breakers, faults and protection)
// and the eight relay timers, forwards every click, hover and timer expiry to
// the Trainer and then paints what the Trainer's views say. What is purely a
// matter of the window (which menu items are shown, which "В"/"О" button is
// down, the ammeters' font colour) lives here.
//
// One slot serves each family of controls (the "В" and "О" buttons Qnv and
// Qno, the fault buttons kn), wired by number in a loop; a menu item and its
// tool button share one slot. Relay timer expiries go to the Trainer, which
// asks for a repaint through its change callback.

#include "documents.h"
#include "qttimerdriver.h"
#include "settingstarget.h"
#include "trainer.h"
#include "variantdialog.h"
#include "widgets.h"

#include "kit/breakerpanel.h"
#include "kit/lazywindow.h"
#include "kit/trainermainwindow.h"

#include <array>
#include <memory>

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;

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
class MainWindow : public kit::TrainerMainWindow, public SettingsTarget, public VariantTarget, private RelaySwitches {
    Q_OBJECT
public:
    // desktop and timers must outlive the window. Without a timer driver
    // the relays run on Qt's precise timers.
    explicit MainWindow(Desktop &desktop, kit::TimerDriver *timers = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The dialogs, each made when the window first needs it.
    void setDialogs(kit::LazyWindow<AssignmentDialog> &assignment, kit::LazyWindow<VariantDialog> &variant,
                    kit::LazyWindow<InputErrorDialog> &inputError, kit::LazyWindow<ProtectionSettingsPanel> &settings,
                    kit::LazyWindow<AboutDialog> &about);

    Trainer &trainer() { return m_trainer; }
    const Trainer &trainer() const { return m_trainer; }
    Desktop &desktop() override { return m_desktop; }
    SelectivityCheck *selectivityCheck() const { return m_check; }
    // The journal of events and readings ("Работа" → "Журнал").
    kit::journal::JournalWindow *journalWindow() const { return m_journal; }

    // --- VariantTarget ---------------------------------------------------
    RingState &variantData() override { return m_trainer.state(); }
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

    // "Понятно" of the assignment: the variant commands appear.
    void assignmentUnderstood();

    // --- SettingsTarget ---------------------------------------------------
    void setPickupCurrent(int relay, double kiloamperes) override;
    void setTripDelay(int relay, double seconds) override;
    void settingsAccepted() override;
    void protectionWithdrawn() override;
    void showInputError(const QString &fieldName, QWidget *field) override;
    void settingsFileLoaded(const QString &path) override;
    void settingsFileSaved(const QString &path) override;

    // Paints every view of the trainer.
    void render();

signals:
    void closed();

public slots:
    // Breaker n = 1..8: "В" (Qnv), "О" (Qno).
    void breakerCloseClicked(int n);
    void breakerOpenClicked(int n);
    // Fault button kn, n = 1..8: pressed, pointer over it.
    void faultClicked(int n);
    void faultHovered(int n);

    // "Измерен", "Настройка", "Защита" (BtnIzmeren, BtnNastr, BtnRZ), "СБРОС" (Sbros).
    void measurementModeClicked();
    void settingsModeClicked();
    void protectionModeClicked();
    void resetClicked();
    // "3-х ф." (RB3), "2-х ф." (RB2).
    void threePhaseChosen();
    void twoPhaseChosen();
    void twoPhaseHovered();
    // The pointer over the window's, the diagram's or the fault panel's background.
    void backgroundHovered();

    // The kit's report, help and close slots serve MenuReportNew and
    // ToolButtonNewReport, MenuReportOpen and ToolButtonOpenReport,
    // MenuHelpHelp and ToolButtonHelp, "Выход" (N2) and "Закрыть" (SpeedButton1).
    void assignmentClicked();       // MenuWorkZadan, ToolButtonZadan
    void variantClicked();          // MenuWorkVar, ToolButtonVariant
    void newSettingsClicked();      // MenuWorkNastr, ToolButtonSetup
    void openSettingsClicked();     // MenuWorkNastrOpen
    void saveSettingsClicked();     // MenuWorkNastrSave
    void aboutClicked();            // MenuHelpAbout
    void selectivityCheckClicked(); // "Проверка селективности": menu item and tool button

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RelayPanel {
        Panel *panel = nullptr;    // PanelRZn
        QLabel *caption = nullptr; // LabelRZn
        Indicator *lamp = nullptr; // SLRZn
        QWidget *mark = nullptr;   // NalKWn, relays 1..6
        QLabel *ammeter = nullptr; // An
        QLabel *unit = nullptr;    // AnT
    };
    struct BreakerPanel {
        kit::BreakerPanel *panel = nullptr; // PanelQn
        Indicator *symbol = nullptr;        // Qn
    };

    void buildMenus();
    void buildToolBar(QWidget *client);
    void buildDiagram(QWidget *client);
    void buildRelayPanels(QWidget *client);
    void buildBreakerPanels(QWidget *client);
    void buildFaultPanel(QWidget *client);
    void buildBoard(QWidget *client);
    void showSettingsPanel();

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
    std::unique_ptr<kit::QtTimerDriver> m_ownTimers; // when no driver was given
    Trainer m_trainer;
    kit::journal::JournalWindow *m_journal = nullptr;

    // Null in a main window without its dialogs.
    kit::LazyWindow<AssignmentDialog> *m_assignment = nullptr;
    kit::LazyWindow<VariantDialog> *m_variant = nullptr;
    kit::LazyWindow<InputErrorDialog> *m_inputError = nullptr;
    kit::LazyWindow<ProtectionSettingsPanel> *m_settingsPanel = nullptr;
    kit::LazyWindow<AboutDialog> *m_about = nullptr;

    QToolBar *m_toolBar = nullptr;
    QAction *m_toolVariant = nullptr;
    QAction *m_toolSetup = nullptr;
    QAction *m_menuVariant = nullptr;      // MenuWorkVar
    QAction *m_menuNewSettings = nullptr;  // MenuWorkNastr
    QAction *m_menuOpenSettings = nullptr; // MenuWorkNastrOpen
    QAction *m_menuSaveSettings = nullptr; // MenuWorkNastrSave
    QAction *m_menuCheck = nullptr;        // "Проверка селективности"
    QAction *m_toolCheck = nullptr;
    SelectivityCheck *m_check = nullptr;
    void enableCheck();

    DiagramView *m_diagram = nullptr;
    std::array<RelayPanel, kRelayCount> m_relays{};
    std::array<BreakerPanel, kBreakerCount> m_breakers{};

    Panel *m_faultPanel = nullptr; // PanelKZ
    FlatButton *m_reset = nullptr; // Sbros
    LatchGroup *m_modeGroup = nullptr;
    FlatButton *m_modeMeasure = nullptr;    // BtnIzmeren
    FlatButton *m_modeSetup = nullptr;      // BtnNastr
    FlatButton *m_modeProtection = nullptr; // BtnRZ
    QRadioButton *m_threePhase = nullptr;   // RB3
    QRadioButton *m_twoPhase = nullptr;     // RB2
    LatchGroup *m_faultGroup = nullptr;
    std::array<FlatButton *, kFaultPointCount> m_faultButtons{};

    Panel *m_board = nullptr;       // PanelInf
    QLabel *m_boardTitle = nullptr; // InfTablo
    std::array<QLabel *, kRelayCount> m_boardBoxes{};
    QLabel *m_faultText = nullptr; // MestoKZ
    FaultMarker *m_marker = nullptr;
    FlatButton *m_close = nullptr; // SpeedButton1 "Закрыть"
};

} // namespace kestrum
