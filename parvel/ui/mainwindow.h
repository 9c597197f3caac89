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
    void menuOtchetNovClick();
    void menuOtchetOtkrClick();
    void menuOtchetVClick();
    void menuRabotaZadanClick();
    void menuRabotaVarClick();
    void menuRabotaNastrClick();
    void menuPomRabClick();
    void menuRabotaCheckClick();
    void menuPomAboutClick();
    void SpeedButton1Click();
    // "Понятно" of the assignment window.
    void assignmentUnderstood();

    // The breaker buttons "В" and "О" of Q1 … Q5.
    void Q1vClick() { closeClick(1); }
    void Qv2Click() { closeClick(2); }
    void Qv3Click() { closeClick(3); }
    void Qv4Click() { closeClick(4); }
    void Qv5Click() { closeClick(5); }
    void Q1oClick() { openClick(1); }
    void Q2oClick() { openClick(2); }
    void Qo3Click() { openClick(3); }
    void Q4oClick() { openClick(4); }
    void Qo5Click() { openClick(5); }
    // The fault buttons "K1" … "K7".
    void K1BClick() { faultClick(1); }
    void K2BClick() { faultClick(2); }
    void K3BClick() { faultClick(3); }
    void K4BClick() { faultClick(4); }
    void K5BClick() { faultClick(5); }
    void K6BClick() { faultClick(6); }
    void K7BClick() { faultClick(7); }
    // Hover preview: over fault button "Kk" its marker and line show; over
    // the fault panel's or the window's background none does.
    void K1BMouseMove() { previewFault(1); }
    void K2BMouseMove() { previewFault(2); }
    void K3BMouseMove() { previewFault(3); }
    void K4BMouseMove() { previewFault(4); }
    void K5BMouseMove() { previewFault(5); }
    void K6BMouseMove() { previewFault(6); }
    void K7BMouseMove() { previewFault(7); }
    void panelKZMouseMove() { previewFault(0); }
    void FormMouseMove() { previewFault(0); }
    void RBIzClick();
    void RBZClick();
    void sbrosClick();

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
    void closeClick(int breaker);
    void openClick(int breaker);
    void faultClick(int point);
    void previewFault(int point);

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
