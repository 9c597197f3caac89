#pragma once

// The differential trainer's main window: the diagram with its breaker and
// protection-set panels, the fault panel, the ammeters, the tool bar and the
// menu. It owns the simulation, forwards every event to it and renders it.

#include "documents.h"
#include "trainer.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "widgets.h"

#include <QMainWindow>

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
class MainWindow : public QMainWindow, public VariantTarget, public SettingsTarget
{
    Q_OBJECT
public:
    MainWindow(kit::TimerDriver &timers, Desktop &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The other windows, made after this one; the program joins them here.
    void attachWindows(AssignmentDialog *zadan, VariantDialog *var, ProtectionSettingsPanel *nastr, AboutDialog *about);

    const Trainer &model() const { return *m_model; }
    const DocumentPaths &documentPaths() const { return m_paths; }
    ProtectionCheck *protectionCheck() const { return m_check; }

    // Controls, by their design names. Index 0 of the per-breaker and
    // per-point arrays is unused so Q[3] is Q3.
    QToolBar *ToolBar1 = nullptr;
    QAction *ToolButton1 = nullptr; // "Новый отчет"
    QAction *ToolButton2 = nullptr; // "Открыть отчет"
    QAction *ToolButton4 = nullptr; // "Задание"
    QAction *ToolButton5 = nullptr; // "Вариант"
    QAction *ToolButton6 = nullptr; // "Настройка"
    QAction *ToolButton8 = nullptr; // "Работа с программой"
    QAction *ToolButtonCheck = nullptr; // "Проверка защиты"
    QAction *menuOtchetNov = nullptr;
    QAction *menuOtchetOtkr = nullptr;
    QAction *menuOtchetV = nullptr;
    QAction *menuRabotaZadan = nullptr;
    QAction *menuRabotaVar = nullptr;
    QAction *menuRabotaNastr = nullptr;
    QAction *menuRabotaCheck = nullptr; // "Проверка защиты"
    QAction *menuPomRab = nullptr;
    QAction *menuPomAbout = nullptr;

    QFrame *PanelRis = nullptr;
    std::array<Indicator *, 6> Q{};
    std::array<QFrame *, 6> PanelQ{};
    std::array<FlatButton *, 6> closeButton{}; // Q1v, Qv2, Qv3, Qv4, Qv5
    std::array<FlatButton *, 6> openButton{};  // Q1o, Q2o, Qo3, Q4o, Qo5
    std::array<Indicator *, 6> Slv{};
    std::array<Indicator *, 6> Slo{};
    QFrame *Panel1K = nullptr;
    QFrame *Panel2k = nullptr;
    Indicator *RZ1 = nullptr;
    Indicator *RZ2 = nullptr;
    CurrentDisplay *TOK1 = nullptr;
    CurrentDisplay *TOK2 = nullptr;
    std::array<diagram::Marker *, 8> K{};
    std::array<diagram::Lead *, 8> LK{};
    std::array<diagram::FaultSign *, 8> Kz{};

    QFrame *panelKZ = nullptr;
    std::array<FlatButton *, 8> faultButton{}; // K1 … K7
    QRadioButton *RBIz = nullptr;
    QRadioButton *RBZ = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "3фазн КЗ"
    QRadioButton *RadioButton2 = nullptr; // "2фазн КЗ"

    QFrame *PanelPrib = nullptr;
    std::array<CurrentDisplay *, 5> TokQ{}; // TokQ1 … TokQ4

    FlatButton *sbros = nullptr;
    FlatButton *SpeedButton1 = nullptr; // "Закрыть"

    // VariantTarget
    void setVariantValue(int index, double value) override;
    void variantAccepted() override;
    void variantChosen(int number) override;
    // SettingsTarget
    void settingsAccepted() override;
    void settingsStored() override;

    // The journal of events and readings ("Работа" → "Журнал").
    kit::journal::JournalWindow *journalWindow() const { return m_journal; }

public slots:
    // One slot per menu item; its tool button, if any, does the same.
    void newReportClicked();
    void openReportClicked();
    void exitClicked(); // "Выход", and "Закрыть" below the diagram
    void assignmentClicked();
    void variantMenuClicked();
    void settingsClicked();
    void protectionCheckClicked();
    void helpClicked();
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
    // Adapter through which the model reads the settings dialog, which is
    // made after this window.
    class SettingsLink : public ProtectionSettings
    {
    public:
        ProtectionSettingsPanel *dialog = nullptr;
        bool set1Enabled() const override { return dialog && dialog->set1InService(); }
        bool set2Enabled() const override { return dialog && dialog->set2InService(); }
        double storedPickup1() const override { return dialog ? dialog->pickup1() : 0; }
        double storedPickup2() const override { return dialog ? dialog->pickup2() : 0; }
    };

    void buildMenusAndToolBar();
    void buildDiagram(QWidget *central);
    void buildFaultPanel(QWidget *central);
    void buildInstrumentPanel(QWidget *central);
    void render();

    Desktop &m_desktop;
    DocumentPaths m_paths;
    SettingsLink m_settings;
    std::unique_ptr<Trainer> m_model;
    kit::journal::JournalWindow *m_journal = nullptr;

    AssignmentDialog *m_zadan = nullptr;
    VariantDialog *m_var = nullptr;
    ProtectionSettingsPanel *m_nastr = nullptr;
    AboutDialog *m_about = nullptr;
    ProtectionCheck *m_check = nullptr;
};

} // namespace parvel
