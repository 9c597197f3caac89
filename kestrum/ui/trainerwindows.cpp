#include "trainerwindows.h"

#include "dialogs.h"
#include "tformnastrrz.h"
#include "tformvar.h"

#include "kit/placement.h"

namespace kestrum {

TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver *timers)
    : mainWindow(std::make_unique<TForm1>(desktop, timers))
{
    // The dialogs are children of the main window so they stay over it and
    // go away with it.
    assignment = new TFormZadan(mainWindow.get());
    variant = new TFormVar(*mainWindow, mainWindow.get());
    inputError = new TFormFault(mainWindow.get());
    settings = new TFormNastrRZ(*mainWindow, mainWindow.get());
    about = new TFormAbout(mainWindow.get());
    mainWindow->setDialogs(assignment, variant, inputError, settings, about);
}

TrainerWindows::~TrainerWindows() = default;

void TrainerWindows::showMainWindow()
{
    // Centred by its frame, which is known once it is shown.
    mainWindow->show();
    kit::centreOnScreen(mainWindow.get());
}

} // namespace kestrum
