#include "protectioncheck.h"

namespace parvel {

ProtectionCheck::ProtectionCheck(const Trainer &model, const ProtectionSettings &settings, QObject *owner)
    : CheckRunner(QStringLiteral("Проверка защиты"), QStringLiteral("FormCheck"), [this] { return run(); }, owner),
      m_model(model), m_settings(settings)
{
}

std::vector<kit::checkui::CheckPage> ProtectionCheck::run()
{
    const check::Sets sets{m_settings.set1Enabled(), m_settings.set2Enabled(), m_settings.storedPickup1(),
                           m_settings.storedPickup2()};
    m_result = check::run(m_model, sets);
    std::vector<kit::checkui::CheckPage> pages;
    pages.push_back({QStringLiteral("Действие защиты"), QStringLiteral("checkCases"), check::casesTable(m_result), {}});
    pages.push_back({QStringLiteral("Зона каскадного действия"), QStringLiteral("checkCascadeZone"),
                     check::cascadeZoneTable(m_result), {}});
    return pages;
}

} // namespace parvel
