#pragma once

// What the settings panel needs from the trainer's main window. The main
// window implements this and hands it to ProtectionSettingsPanel; the panel knows
// nothing else of the window or of the network model.

#include <QString>

class QWidget;

namespace kestrum {

class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;

    // "Защиты  настроены" hands the settings over as the student typed them,
    // in this order, stopping at the first value that does not convert (what
    // was handed before stays):
    //   setPickupCurrent(1..8), then setTripDelay(1..8), then
    //   settingsAccepted().
    // relay is 1..8. The model turns the delays into trip delays and timer
    // intervals; the panel knows neither.

    // The pickup current of a relay, kA.
    virtual void setPickupCurrent(int relay, double kiloamperes) = 0;
    // The delay of a relay, seconds as entered.
    virtual void setTripDelay(int relay, double seconds) = 0;
    // Every value handed over: the relay timers take their intervals from
    // the delays (none is started), "Защита" (BtnRZ) is enabled and the menu
    // item "Сохранить настройки" (MenuWorkNastrSave) shown. The panel hides
    // itself right after.
    virtual void settingsAccepted() = 0;

    // "Сброс настроек": disable "Защита". Nothing else of the window changes.
    virtual void protectionWithdrawn() = 0;

    // Show the input-error dialog (InputErrorDialog) modally with fieldName in its
    // third line and, when it is closed, give the keyboard back to the empty
    // field, activating its window.
    virtual void showInputError(const QString &fieldName, QWidget *field) = 0;

    // A settings file was read into the panel or written from it; a target
    // that keeps no record of it ignores this.
    virtual void settingsFileLoaded(const QString & /*path*/) {}
    virtual void settingsFileSaved(const QString & /*path*/) {}
};

} // namespace kestrum
