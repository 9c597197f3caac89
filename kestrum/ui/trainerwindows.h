#pragma once

// The trainer's six windows, created once in the start order: the main
// window, the assignment, the variant dialog, the error dialog, the settings
// panel and the about box. Only the main window is ever shown by the program
// itself; the others live, hidden, as long as it does.

#include "mainwindow.h"

#include <memory>

namespace kestrum {

class AboutDialog;
class InputErrorDialog;
class ProtectionSettingsPanel;
class VariantDialog;
class AssignmentDialog;

class TrainerWindows
{
public:
    // Without a timer driver the relays run on Qt's precise timers.
    explicit TrainerWindows(Desktop &desktop, kit::TimerDriver *timers = nullptr);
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

} // namespace kestrum
