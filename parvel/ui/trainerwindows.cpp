#include "trainerwindows.h"

#include "inputerrordialog.h"
#include "mainwindow.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "assignmentdialog.h"
#include "aboutdialog.h"

#include "kit/placement.h"

namespace parvel {

TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver &timers)
    : mainWindow(std::make_unique<MainWindow>(timers, desktop))
{
    // The dialogs are children of the main window so they stay over it and
    // go away with it; the main window alone ends the program.
    MainWindow *main = mainWindow.get();
    assignment = new AssignmentDialog(main);
    variant = new VariantDialog(*main, main);
    inputError = new InputErrorDialog(main);
    settings = new ProtectionSettingsPanel(*main, main);
    about = new AboutDialog(main);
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
