/*
 * Builds the main window first, since the five other forms take it as their parent, then gives it
 * their pointers; the forms live as long as it does.
 */
#include "kestrumwindows.h"

#include "dialogs.h"
#include "tformnastrrz.h"
#include "tformvar.h"

namespace kestrum {

KestrumWindows::KestrumWindows(Desktop &desktop, kit::TimerDriver *timers)
    : form1(std::make_unique<TForm1>(desktop, timers))
{
    zadan = new TFormZadan(form1.get());
    var = new TFormVar(*form1, form1.get());
    fault = new TFormFault(form1.get());
    nastr = new TFormNastrRZ(*form1, form1.get());
    about = new TFormAbout(form1.get());
    form1->setDialogs(zadan, var, fault, nastr, about);
}

KestrumWindows::~KestrumWindows() = default;

} // namespace kestrum
