#include "program.h"

#include "tfault.h"
#include "tform1.h"
#include "tformnastr.h"
#include "tformvar.h"
#include "tformzadan.h"
#include "tfrmabout.h"

#include <QGuiApplication>
#include <QScreen>

namespace parvel {

Program::Program(kit::TimerDriver &timers, Desktop &desktop)
    : m_main(std::make_unique<TForm1>(timers, desktop))
{
    // The dialogs are children of the main window so they stay over it and
    // go away with it; the main window alone ends the program.
    Form1 = m_main.get();
    FormZadan = new TFormZadan(Form1);
    FormVar = new TFormVar(*Form1, Form1);
    Fault = new TFault(Form1);
    FormNastr = new TFormNastr(*Form1, Form1);
    frmAbout = new TfrmAbout(Form1);
    FormVar->setFault(Fault);
    FormNastr->setFault(Fault);
    Form1->attachWindows(FormZadan, FormVar, FormNastr, frmAbout);
}

Program::~Program() = default;

void Program::showMainWindow()
{
    Form1->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Form1->move(screen->availableGeometry().center() - Form1->rect().center());
    Form1->show();
}

} // namespace parvel
