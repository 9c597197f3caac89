#pragma once

// What the settings panel needs from the trainer's main window. The main
// window implements this and hands it to TFormNastrRZ; the panel knows
// nothing else of the window or of the network model.

#include <QString>

namespace kestrum {

class SettingsHost
{
public:
    virtual ~SettingsHost() = default;

    // "Защиты  настроены" hands the settings over in this order, stopping at
    // the first value that does not convert (what was handed before stays):
    //   setPickupCurrent(1..8), then setTripDelay(1..8), then
    //   setTimerInterval(1..8), then protectionConfigured().
    // relay is 1..8.

    // PickupCurrent[relay], kA.
    virtual void setPickupCurrent(int relay, double kiloamperes) = 0;
    // TripDelay[relay] = 1000 * seconds + 100, in ms.
    virtual void setTripDelay(int relay, double milliseconds) = 0;
    // Interval of relay timer n: TripDelay rounded to whole ms, a tie going
    // to the even neighbour, kept within 0 .. INT_MAX. Do not start the timer.
    virtual void setTimerInterval(int relay, int milliseconds) = 0;
    // Enable "Защита" (BtnRZ) and show the menu item "Сохранить настройки"
    // (MenuWorkNastrSave). The panel hides itself right after.
    virtual void protectionConfigured() = 0;

    // "Сброс настроек": disable "Защита". Nothing else of the window changes.
    virtual void protectionWithdrawn() = 0;

    // Show the input-error dialog (TFormFault) modally with fieldName in its
    // third line and return when it is closed; the panel then puts the focus
    // into the empty field.
    virtual void showInputError(const QString &fieldName) = 0;
};

} // namespace kestrum
