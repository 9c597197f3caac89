/*
 * Turns the trainer's line data and the two sets' settings into a heading and two result tables.
 * The constructor hands run() and heading() to the base runner as callbacks; both read the live
 * trainer and settings each time they are called, so nothing from an earlier run is reused.
 */
#include "protectioncheck.h"

#include "numtext.h"

namespace parvel {

// The callbacks capture this before m_trainer and m_settings are bound, so they may be called only
// once construction is complete. Both references are borrowed and must outlive this object.
ProtectionCheck::ProtectionCheck(const Trainer &trainer, const ProtectionSettings &settings, QObject *owner)
    : CheckRunner(
          QStringLiteral("Проверка защиты"), QStringLiteral("FormCheck"), [this] { return run(); }, owner)
    , m_trainer(trainer)
    , m_settings(settings)
{
    setDescribe([this] { return heading(); });
}

kit::checkui::CheckHeading ProtectionCheck::heading() const
{
    const ParallelLineState &s = m_trainer.state();
    auto number = [](double v) { return QString::fromStdString(common::formatGeneral(v)); };
    kit::checkui::CheckHeading h;
    h.trainer = QStringLiteral("Поперечная дифференциальная защита");
    h.variant = QStringLiteral("Uном = %1 кВ, Xс = %2 Ом, L = %3 км, Iнагр = %4 кА")
                    .arg(number(s.Unom), number(s.Xs), number(s.L), number(s.Iload));
    // A set that is out of service still shows its stored pickup, in brackets.
    auto set = [&](const QString &name, bool enabled, double pickup) {
        return name + (enabled ? QStringLiteral(": в работе, Iсз = %1 кА").arg(number(pickup))
                               : QStringLiteral(": выведен из работы (Iсз = %1 кА)").arg(number(pickup)));
    };
    h.settings << set(QStringLiteral("Первый комплект (1 пк)"), m_settings.set1Enabled(), m_settings.storedPickup1())
               << set(QStringLiteral("Второй комплект (2 пк)"), m_settings.set2Enabled(), m_settings.storedPickup2());
    return h;
}

std::vector<kit::checkui::CheckPage> ProtectionCheck::run()
{
    // Filled by position: both flags, then both pickups. Swapping the two pickups would still
    // compile.
    const check::Sets sets{m_settings.set1Enabled(), m_settings.set2Enabled(), m_settings.storedPickup1(),
                           m_settings.storedPickup2()};
    // Kept in the member so that result() returns the very run the tables show.
    m_result = check::run(m_trainer, sets);
    std::vector<kit::checkui::CheckPage> pages;
    pages.push_back({QStringLiteral("Действие защиты"), QStringLiteral("checkCases"), check::casesTable(m_result), {}});
    // clang-format off
    pages.push_back({QStringLiteral("Зона каскадного действия"), QStringLiteral("checkCascadeZone"),
                     check::cascadeZoneTable(m_result), {}});
    // clang-format on
    return pages;
}

} // namespace parvel
