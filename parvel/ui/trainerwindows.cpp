#include "trainerwindows.h"

#include "inputerrordialog.h"
#include "mainwindow.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "assignmentdialog.h"
#include "aboutdialog.h"

#include "kit/placement.h"

namespace parvel {

// The dialogs are children of the main window so they stay over it and go
// away with it; the main window alone ends the program. The two dialogs that
// report empty fields make the error dialog with them.
TrainerWindows::TrainerWindows(Desktop &desktop, kit::TimerDriver &timers)
    : WindowSet([this] { return new AssignmentDialog(mainWindow.get()); },
                [this] {
                    auto *variant = new VariantDialog(*mainWindow, mainWindow.get());
                    variant->setInputError(m_inputError.get());
                    return variant;
                },
                [this] { return new InputErrorDialog(mainWindow.get()); },
                [this] {
                    auto *settings = new ProtectionSettingsPanel(*mainWindow, mainWindow.get());
                    settings->setInputError(m_inputError.get());
                    return settings;
                },
                [this] { return new AboutDialog(mainWindow.get()); })
{
    mainWindow = std::make_unique<MainWindow>(desktop, timers);
    mainWindow->setDialogs(m_assignment, m_variant, m_settings, m_about);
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
