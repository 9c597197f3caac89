#include "trainerwindows.h"

#include "dialogs.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"

#include "kit/placement.h"

namespace kestrum {

// The dialogs are children of the main window so they stay over it and go
// away with it.
TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver *timers)
    : WindowSet([this] { return new AssignmentDialog(mainWindow.get()); },
                [this] { return new VariantDialog(*mainWindow, mainWindow.get()); },
                [this] { return new InputErrorDialog(mainWindow.get()); },
                [this] { return new ProtectionSettingsPanel(*mainWindow, mainWindow.get()); },
                [this] { return new AboutDialog(mainWindow.get()); })
{
    mainWindow = std::make_unique<MainWindow>(desktop, timers);
    mainWindow->setDialogs(m_assignment, m_variant, m_inputError, m_settings, m_about);
}

TrainerWindows::~TrainerWindows() = default;

void TrainerWindows::showMainWindow()
{
    // Centred by its frame, which is known once it is shown.
    mainWindow->show();
    kit::centreOnScreen(mainWindow.get());
}

} // namespace kestrum
