#pragma once

// "Проверка селективности": runs the check of the trainer's settings over
// every fault and shows it in the kit's check window, non-modal beside the
// trainer. The check reads the trainer and the settings panel's switches;
// it changes neither.

#include "check.h"
#include "trainer.h"

#include <QObject>

class QWidget;

namespace kit::checkui {
class CheckWindow;
}

namespace kestrum {

class SelectivityCheck : public QObject
{
    Q_OBJECT
public:
    SelectivityCheck(const Trainer &trainer, const RelaySwitches &switches, QWidget *parentWindow);
    ~SelectivityCheck() override;

    // Runs the check and shows the window (raised if it is open).
    void open();
    // The settings or the variant changed: run again if the window is open.
    void settingsChanged();

    kit::checkui::CheckWindow *window() const { return m_window; }
    const check::Result &result() const { return m_result; }

private:
    void run();

    const Trainer &m_trainer;
    const RelaySwitches &m_switches;
    QWidget *m_parentWindow;
    kit::checkui::CheckWindow *m_window = nullptr;
    check::Result m_result;
};

} // namespace kestrum
