#pragma once

// "Проверка селективности": runs the check of the trainer's settings over
// every fault and shows it in the kit's check window, non-modal beside the
// trainer. The check reads the trainer and the settings panel's switches;
// it changes neither.

#include "check.h"
#include "checkwindow.h"
#include "trainer.h"

#include <QObject>

namespace kestrum {

class SelectivityCheck : public kit::checkui::CheckRunner {
    Q_OBJECT
public:
    SelectivityCheck(const Trainer &trainer, const RelaySwitches &switches, QObject *owner);

    const check::Result &result() const { return m_result; }

private:
    std::vector<kit::checkui::CheckPage> run();
    kit::checkui::CheckHeading heading() const;

    const Trainer &m_trainer;
    const RelaySwitches &m_switches;
    check::Result m_result;
};

} // namespace kestrum
