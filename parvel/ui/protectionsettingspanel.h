#pragma once

// "Настройка защит": the pickup currents of the two protection sets and the
// switches that put each set in service.

#include "widgets.h"

#include "kit/trainerdialog.h"

class QCheckBox;

namespace common {
class NumericEdit;
}

namespace parvel {

class InputErrorDialog;

// What accepting the settings does to the main window before the values are
// read: "Защита" becomes selectable and the set lamps turn gray.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    virtual void settingsAccepted() = 0;
    // Both pickups are stored; a target that keeps no record ignores this.
    virtual void settingsStored() {}
};

// The protection settings window (design name TFormNastr).
class ProtectionSettingsPanel : public kit::TrainerDialog {
    Q_OBJECT
public:
    ProtectionSettingsPanel(SettingsTarget &target, QWidget *parent = nullptr);

    // Both sets start in service.
    static constexpr bool kInServiceAtStart = true;

    // The input-error dialog, made with this one when it was not made before.
    void setInputError(InputErrorDialog *dialog) { m_inputError = dialog; }

    // The pickup values stored by the last acceptance (kA, 0 until then);
    // arming copies them into the protection sets.
    double pickup1() const { return m_pickup1; }
    double pickup2() const { return m_pickup2; }

    // The in-service switches, read at the moment of each decision.
    bool set1InService() const;
    bool set2InService() const;

signals:
    // A set was put in or out of service; this takes effect at once.
    void inServiceChanged();
    // A pickup was stored: the first may be stored while the second fails
    // to convert, which ends the acceptance there.
    void pickupStored();

public slots:
    // Once both pickups are stored the window closes with accepted().
    void acceptClicked();
    void resetClicked();

private:
    common::NumericEdit *m_pickupField1 = nullptr; // Israb1
    common::NumericEdit *m_pickupField2 = nullptr; // Israb2
    QCheckBox *m_set1Switch = nullptr;             // Vkl1K
    QCheckBox *m_set2Switch = nullptr;             // Vkl2K
    FlatButton *m_acceptButton = nullptr;          // "Защиты настроены"
    FlatButton *m_resetButton = nullptr;           // "Сброс"

    SettingsTarget &m_target;
    InputErrorDialog *m_inputError = nullptr;
    double m_pickup1 = 0;
    double m_pickup2 = 0;
};

} // namespace parvel
