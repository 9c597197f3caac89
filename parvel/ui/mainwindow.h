#pragma once

// The differential trainer's main window: the diagram with its breaker and
// protection-set panels, the fault panel, the ammeters, the tool bar and the
// menu. It owns the simulation, forwards every event to it and renders it.

#include "documents.h"
#include "network.h"
#include "trainer.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "widgets.h"

#include "kit/breakerpanel.h"
#include "kit/lazywindow.h"
#include "kit/trainermainwindow.h"

#include <array>
#include <memory>

class QAction;
class QFrame;
class QRadioButton;
class QToolBar;

namespace kit::journal {
class JournalWindow;
}

namespace parvel {

class CurrentDisplay;
class AssignmentDialog;
class ProtectionCheck;
class AboutDialog;
namespace diagram {
class Marker;
class Lead;
class FaultSign;
} // namespace diagram

// The main window (design name TForm1).
class MainWindow : public kit::TrainerMainWindow, public VariantTarget, public SettingsTarget {
    Q_OBJECT
public:
    // desktop and timers must outlive the window.
    MainWindow(Desktop &desktop, kit::TimerDriver &timers, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The other windows, each made when this one first needs it.
    void setDialogs(kit::LazyWindow<AssignmentDialog> &assignment, kit::LazyWindow<VariantDialog> &variant,
                    kit::LazyWindow<ProtectionSettingsPanel> &settings, kit::LazyWindow<AboutDialog> &about);

    const Trainer &trainer() const { return *m_trainer; }
    ProtectionCheck *protectionCheck() const { return m_check; }

    // VariantTarget
    void setVariantValue(int index, double value) override;
    void variantAccepted() override;
    void variantChosen(int number) override;
    // SettingsTarget
    void settingsAccepted() override;
    void settingsStored() override;

    // The journal of events and readings ("Работа" → "Журнал").
    kit::journal::JournalWindow *journalWindow() const { return m_journal; }
    // The time of day the journal stamps its rows with (the system clock
    // unless set); reference pictures fix it so that they never change.
    void setJournalWallClock(const kit::journal::Clock &clock);

public slots:
    // One slot per menu item; its tool button, if any, does the same. The
    // kit's report, help and close slots serve "Отчет", "Работа с
    // программой", "Выход" and "Закрыть" below the diagram.
    void assignmentClicked();
    void variantClicked();
    void settingsClicked();
    void protectionCheckClicked();
    void aboutClicked();
    // "Понятно" of the assignment window.
    void assignmentUnderstood();

    // The breaker buttons "В" and "О" of Q1 … Q5.
    void breakerCloseClicked(int breaker);
    void breakerOpenClicked(int breaker);
    // The fault buttons "K1" … "K7".
    void faultClicked(int point);
    // Hover preview: over fault button "Kk" its marker and line show (point
    // k); over the fault panel's or the window's background none does (0).
    void faultHovered(int point);
    void measurementModeClicked();
    void protectionModeClicked();
    void resetClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Adapter through which the trainer reads the settings dialog, which is
    // made when first needed. Until then, the answers are those of a dialog
    // just made.
    class SettingsLink : public ProtectionSettings {
    public:
        kit::LazyWindow<ProtectionSettingsPanel> *dialog = nullptr;
        bool set1Enabled() const override
        {
            return dialog && (made() ? made()->set1InService() : ProtectionSettingsPanel::kInServiceAtStart);
        }
        bool set2Enabled() const override
        {
            return dialog && (made() ? made()->set2InService() : ProtectionSettingsPanel::kInServiceAtStart);
        }
        double storedPickup1() const override { return made() ? made()->pickup1() : 0; }
        double storedPickup2() const override { return made() ? made()->pickup2() : 0; }

    private:
        const ProtectionSettingsPanel *made() const { return dialog ? dialog->ifMade() : nullptr; }
    };

    void buildMenusAndToolBar();
    void buildDiagram(QWidget *central);
    void buildFaultPanel(QWidget *central);
    void buildInstrumentPanel(QWidget *central);
    void render();

    // The controls. Index 0 of the per-breaker and per-point arrays is
    // unused, so m_breakerSymbols[3] is Q3; the design names are the
    // controls' object names.
    QToolBar *m_toolBar = nullptr;
    QAction *m_variantTool = nullptr;
    QAction *m_settingsTool = nullptr;
    QAction *m_checkTool = nullptr;
    QAction *m_variantItem = nullptr;
    QAction *m_settingsItem = nullptr;
    QAction *m_checkItem = nullptr;

    QFrame *m_diagram = nullptr;
    std::array<Indicator *, kBreakerCount + 1> m_breakerSymbols{};
    std::array<kit::BreakerPanel *, kBreakerCount + 1> m_breakerPanels{}; // PanelQn
    std::array<Indicator *, kSetCount + 1> m_setLamps{};                  // RZ1, RZ2
    std::array<CurrentDisplay *, kSetCount + 1> m_setDisplays{};          // TOK1, TOK2
    std::array<diagram::Marker *, kFaultPointCount + 1> m_markers{};
    std::array<diagram::Lead *, kFaultPointCount + 1> m_markerLines{};
    std::array<diagram::FaultSign *, kFaultPointCount + 1> m_faultSigns{};

    QFrame *m_faultPanel = nullptr;
    std::array<FlatButton *, kFaultPointCount + 1> m_faultButtons{};
    QRadioButton *m_measurementMode = nullptr;
    QRadioButton *m_protectionMode = nullptr;
    QRadioButton *m_threePhase = nullptr;
    QRadioButton *m_twoPhase = nullptr;

    QFrame *m_instrumentPanel = nullptr;
    std::array<CurrentDisplay *, kLineBreakerCount + 1> m_ammeters{}; // TokQ1 … TokQ4

    FlatButton *m_resetButton = nullptr;
    FlatButton *m_exitButton = nullptr;

    SettingsLink m_settings;
    std::unique_ptr<Trainer> m_trainer;
    kit::journal::JournalWindow *m_journal = nullptr;

    // Null in a main window without its dialogs.
    kit::LazyWindow<AssignmentDialog> *m_assignment = nullptr;
    kit::LazyWindow<VariantDialog> *m_variant = nullptr;
    kit::LazyWindow<ProtectionSettingsPanel> *m_settingsPanel = nullptr;
    kit::LazyWindow<AboutDialog> *m_about = nullptr;
    ProtectionCheck *m_check = nullptr;
};

} // namespace parvel
