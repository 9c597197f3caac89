#pragma once

// The trainer's six windows, made once at start in a fixed order and kept
// for the whole run: showing one only makes it visible, closing one only
// hides it, so their texts, check boxes and locks persist.

#include <memory>

namespace kit {
class TimerDriver;
}

namespace parvel {

class Desktop;
class TFault;
class TForm1;
class TFormNastr;
class TFormVar;
class TFormZadan;
class TfrmAbout;

class Program
{
public:
    // The relay timers run on `timers`; both must outlive the program.
    Program(kit::TimerDriver &timers, Desktop &desktop);
    ~Program();

    // Shows the main window in the middle of the desktop.
    void showMainWindow();

    TForm1 *Form1 = nullptr;
    TFormZadan *FormZadan = nullptr;
    TFormVar *FormVar = nullptr;
    TFault *Fault = nullptr;
    TFormNastr *FormNastr = nullptr;
    TfrmAbout *frmAbout = nullptr;

private:
    std::unique_ptr<TForm1> m_main;
};

} // namespace parvel
