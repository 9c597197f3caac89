#pragma once

// "Проверка защиты": runs the check of both sets' settings over every fault
// and shows it in the kit's check window, non-modal beside the trainer. It
// reads the model's variant data and the settings dialog; it changes neither.

#include "check.h"
#include "checkwindow.h"

namespace parvel {

class ProtectionCheck : public kit::checkui::CheckRunner {
    Q_OBJECT
public:
    ProtectionCheck(const Trainer &trainer, const ProtectionSettings &settings, QObject *owner);

    const check::Result &result() const { return m_result; }

private:
    std::vector<kit::checkui::CheckPage> run();
    kit::checkui::CheckHeading heading() const;

    const Trainer &m_trainer;
    const ProtectionSettings &m_settings;
    check::Result m_result;
};

} // namespace parvel
