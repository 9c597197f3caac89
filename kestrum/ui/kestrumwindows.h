#pragma once

// The trainer's six windows, created once in the start order: the main
// window, the assignment, the variant dialog, the error dialog, the settings
// panel and the about box. Only the main window is shown by the caller; the
// others live, hidden, as long as it does.

#include "tform1.h"

#include <memory>

namespace kestrum {

class TFormAbout;
class TFormFault;
class TFormNastrRZ;
class TFormVar;
class TFormZadan;

struct KestrumWindows
{
    // Without a timer driver the relays run on Qt's precise timers.
    explicit KestrumWindows(Desktop &desktop, kit::TimerDriver *timers = nullptr);
    ~KestrumWindows();
    KestrumWindows(const KestrumWindows &) = delete;
    KestrumWindows &operator=(const KestrumWindows &) = delete;

    std::unique_ptr<TForm1> form1;
    TFormZadan *zadan = nullptr;
    TFormVar *var = nullptr;
    TFormFault *fault = nullptr;
    TFormNastrRZ *nastr = nullptr;
    TFormAbout *about = nullptr;
};

} // namespace kestrum
