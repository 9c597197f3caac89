#include "trainerwindows.h"

#include "tfault.h"
#include "tform1.h"
#include "tformnastr.h"
#include "tformvar.h"
#include "tformzadan.h"
#include "tfrmabout.h"

#include "kit/placement.h"

namespace parvel {

TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver &timers)
    : mainWindow(std::make_unique<TForm1>(timers, desktop))
{
    // The dialogs are children of the main window so they stay over it and
    // go away with it; the main window alone ends the program.
    TForm1 *main = mainWindow.get();
    assignment = new TFormZadan(main);
    variant = new TFormVar(*main, main);
    inputError = new TFault(main);
    settings = new TFormNastr(*main, main);
    about = new TfrmAbout(main);
    variant->setFault(inputError);
    settings->setFault(inputError);
    main->attachWindows(assignment, variant, settings, about);
}

TrainerWindows::~TrainerWindows() = default;

void TrainerWindows::showMainWindow()
{
    // Centred by its client area, before the frame is known.
    mainWindow->adjustSize();
    kit::centreOnScreen(mainWindow.get());
    mainWindow->show();
}

} // namespace parvel
