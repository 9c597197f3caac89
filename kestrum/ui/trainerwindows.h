#pragma once

// The directional trainer's windows.

#include "mainwindow.h"

#include "kit/windowset.h"


namespace kestrum {

class AboutDialog;
class InputErrorDialog;
class ProtectionSettingsPanel;
class VariantDialog;
class AssignmentDialog;

// The main window and its dialogs (see kit::WindowSet).
class TrainerWindows : public kit::WindowSet<MainWindow, AssignmentDialog, VariantDialog, InputErrorDialog,
                                             ProtectionSettingsPanel, AboutDialog> {
public:
    // Without a timer driver the relays run on Qt's precise timers.
    explicit TrainerWindows(Desktop &desktop, kit::TimerDriver *timers = nullptr);
    ~TrainerWindows();

    // Shows the main window in the middle of the desktop.
    void showMainWindow();
};

} // namespace kestrum
