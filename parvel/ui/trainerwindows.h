#pragma once

// The differential trainer's windows.

#include "documents.h"

#include "kit/windowset.h"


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

// The main window and its dialogs (see kit::WindowSet).
class TrainerWindows : public kit::WindowSet<MainWindow, AssignmentDialog, VariantDialog, InputErrorDialog,
                                             ProtectionSettingsPanel, AboutDialog> {
public:
    // The relay timers run on `timers`; both must outlive the windows.
    TrainerWindows(Desktop &desktop, kit::TimerDriver &timers);
    ~TrainerWindows();

    // Shows the main window in the middle of the desktop.
    void showMainWindow();
};

} // namespace parvel
