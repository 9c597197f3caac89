#pragma once

// The trainer's six windows, made once at start in a fixed order and kept
// for the whole run: showing one only makes it visible, closing one only
// hides it, so their texts, check boxes and locks persist.

#include "documents.h"

#include <memory>

namespace kit {
class TimerDriver;
}

namespace parvel {

class InputErrorDialog;
class MainWindow;
class ProtectionSettingsPanel;
class VariantDialog;
class AssignmentDialog;
class AboutDialog;

class TrainerWindows
{
public:
    // The relay timers run on `timers`; both must outlive the windows.
    TrainerWindows(Desktop &desktop, kit::TimerDriver &timers);
    ~TrainerWindows();
    TrainerWindows(const TrainerWindows &) = delete;
    TrainerWindows &operator=(const TrainerWindows &) = delete;

    // Shows the main window in the middle of the desktop.
    void showMainWindow();

    std::unique_ptr<MainWindow> mainWindow;
    AssignmentDialog *assignment = nullptr;
    VariantDialog *variant = nullptr;
    InputErrorDialog *inputError = nullptr;
    ProtectionSettingsPanel *settings = nullptr;
    AboutDialog *about = nullptr;
};

} // namespace parvel
