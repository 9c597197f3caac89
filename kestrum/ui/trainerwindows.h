#pragma once

// The trainer's six windows, created once in the start order: the main
// window, the assignment, the variant dialog, the error dialog, the settings
// panel and the about box. Only the main window is ever shown by the program
// itself; the others live, hidden, as long as it does.

#include "tform1.h"

#include <memory>

namespace kestrum {

class TFormAbout;
class TFormFault;
class TFormNastrRZ;
class TFormVar;
class TFormZadan;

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

    std::unique_ptr<TForm1> mainWindow;
    TFormZadan *assignment = nullptr;
    TFormVar *variant = nullptr;
    TFormFault *inputError = nullptr;
    TFormNastrRZ *settings = nullptr;
    TFormAbout *about = nullptr;
};

} // namespace kestrum
