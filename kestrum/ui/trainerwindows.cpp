#include "trainerwindows.h"

#include "dialogs.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"

#include "kit/placement.h"

namespace kestrum {

TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver *timers)
    : mainWindow(std::make_unique<MainWindow>(desktop, timers))
{
    // The dialogs are children of the main window so they stay over it and
    // go away with it.
    assignment = new AssignmentDialog(mainWindow.get());
    variant = new VariantDialog(*mainWindow, mainWindow.get());
    inputError = new InputErrorDialog(mainWindow.get());
    settings = new ProtectionSettingsPanel(*mainWindow, mainWindow.get());
    about = new AboutDialog(mainWindow.get());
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
