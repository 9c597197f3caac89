#pragma once

// The trainer's six windows: the main window, the assignment, the variant
// dialog, the error dialog, the settings panel and the about box. Only the
// main window is made at start; each of the others is made, hidden, the first
// time the student or the main window needs it and kept for the rest of the
// run: showing one only makes it visible, closing one only hides it, so their
// texts, check boxes and locks persist.

#include "documents.h"

#include "kit/lazywindow.h"

#include <memory>

namespace kit {
class TimerDriver;
}

namespace parvel {

class InputErrorDialog;
class MainWindow;
class ProtectionSettingsPanel;
class VariantDialog;
class AssignmentDialog;
class AboutDialog;

class TrainerWindows
{
    // Before the main window, so they outlive it: it asks for its dialogs
    // through them.
    kit::LazyWindow<AssignmentDialog> m_assignment;
    kit::LazyWindow<VariantDialog> m_variant;
    kit::LazyWindow<InputErrorDialog> m_inputError;
    kit::LazyWindow<ProtectionSettingsPanel> m_settings;
    kit::LazyWindow<AboutDialog> m_about;

public:
    // The relay timers run on `timers`; both must outlive the windows.
    TrainerWindows(Desktop &desktop, kit::TimerDriver &timers);
    ~TrainerWindows();
    TrainerWindows(const TrainerWindows &) = delete;
    TrainerWindows &operator=(const TrainerWindows &) = delete;

    // Shows the main window in the middle of the desktop.
    void showMainWindow();

    std::unique_ptr<MainWindow> mainWindow;

    // The dialogs, made when first asked for.
    AssignmentDialog *assignment() { return m_assignment.get(); }
    VariantDialog *variant() { return m_variant.get(); }
    InputErrorDialog *inputError() { return m_inputError.get(); }
    ProtectionSettingsPanel *settings() { return m_settings.get(); }
    AboutDialog *about() { return m_about.get(); }
};

} // namespace parvel
