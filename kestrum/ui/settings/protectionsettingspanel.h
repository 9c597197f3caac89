#pragma once

// "ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ": the directional trainer's protection settings
// panel. Made, hidden, the first time the main window asks for it and kept
// for the rest of the run; showing and closing it only shows and hides it, so
// its fields, boxes and settings record persist.
//
// The file operations work whether the panel is shown or hidden; their
// dialogs then sit over the main window. The boxes are not copied anywhere:
// the main window asks relayEnabled() and directionalEnabled() at each
// decision.
//
// Child widgets carry object and accessible names for tests: IRZ1..IRZ8,
// TRZ1..TRZ8, VkRZ1..VkRZ8, VkKW1..VkKW8, SpeedButton1..SpeedButton4 (object
// names; their accessible names are the captions).

#include "settingsfile.h"
#include "settingstarget.h"
#include "settingsprompts.h"

#include "kit/trainerdialog.h"

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace common {
class NumericEdit;
}
namespace kit {
class FlatButton;
}

namespace kestrum {

// Design name TFormNastrRZ.
class ProtectionSettingsPanel : public kit::TrainerDialog {
    Q_OBJECT
public:
    // target must outlive the panel (the main window owns both).
    explicit ProtectionSettingsPanel(SettingsTarget &target, QWidget *parent = nullptr);
    ~ProtectionSettingsPanel() override;

    // Shows the panel without blocking (or brings it to the front), writes
    // T1 and T2 into TRZ7 and TRZ8 in their shortest decimal form with a
    // comma, whatever those held, and puts the focus into IRZ1.
    void showPanel(double t1, double t2);

    // Writes T1 and T2 into TRZ7 and TRZ8 only.
    void presetLoadDelays(double t1, double t2);

    // The boxes as the panel starts: every relay in service, no directional
    // element.
    static constexpr bool kRelayInServiceAtStart = true;
    static constexpr bool kDirectionalAtStart = false;

    // "Вкл РЗ" of relay 1..8: the relay is in service.
    bool relayEnabled(int relay) const;
    // "Вкл KW" of relay 1..8: its directional element is in service; always
    // false for relays 7 and 8, which have none.
    bool directionalEnabled(int relay) const;

    // The record of the last save or load.
    const SettingsRecord &record() const { return m_record; }

    // Replaces the file dialogs and message boxes (tests).
    void setPrompts(std::unique_ptr<SettingsPrompts> prompts);

    // Where both file dialogs open: the suite's start folder (the folder of
    // the last save, else the documents folder).
    static QString startDirectory();

    // The name the input-error dialog shows for a field, e.g.
    // "Ток срабатывания РЗ1", "Время срабатывания РЗ6".
    static QString currentFieldName(int relay);
    static QString timeFieldName(int relay);

public slots:
    void acceptClicked(); // "Защиты  настроены"
    void resetClicked();  // "Сброс настроек"
    // The settings file operations, shown or hidden: "Сохранить настройки"
    // and "Загрузить настройки".
    void saveSettings();
    void loadSettings();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        common::NumericEdit *current = nullptr;
        QLineEdit *time = nullptr;
        QCheckBox *relay = nullptr;
        QCheckBox *directional = nullptr;
    };

    void buildLook();
    void acceptHovered();
    void resetHovered();
    void backgroundHovered();
    void setCaption(kit::FlatButton *button, const QColor &colour, bool bold);
    void takeRecordFromPanel();
    void fillPanelFromRecord();
    QWidget *dialogParent();
    // The field's number, or nullopt after the conversion error was shown.
    std::optional<double> convert(const QLineEdit *field);

    SettingsTarget &m_target;
    std::unique_ptr<SettingsPrompts> m_prompts;
    SettingsRecord m_record;
    std::array<Row, SettingsRecord::Relays> m_rows{};
    kit::FlatButton *m_accept = nullptr; // SpeedButton1
    kit::FlatButton *m_reset = nullptr;  // SpeedButton2
    kit::FlatButton *m_save = nullptr;   // SpeedButton3
    kit::FlatButton *m_load = nullptr;   // SpeedButton4
};

} // namespace kestrum
