#include "selectivitycheck.h"

#include "gradingpicture.h"

namespace kestrum {

SelectivityCheck::SelectivityCheck(const Trainer &trainer, const RelaySwitches &switches, QObject *owner)
    : CheckRunner(QStringLiteral("Проверка селективности"), QStringLiteral("FormCheck"), [this] { return run(); },
                  owner),
      m_trainer(trainer), m_switches(switches)
{
}

std::vector<kit::checkui::CheckPage> SelectivityCheck::run()
{
    check::Switches switches;
    for (int n = 1; n <= kRelayCount; ++n)
        switches.relayEnabled[n] = m_switches.relayEnabled(n);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        switches.directionalEnabled[n] = m_switches.directionalEnabled(n);
    m_result = check::run(m_trainer, switches);

    using kit::checkui::CheckPage;
    std::vector<CheckPage> pages;
    pages.push_back({QStringLiteral("Замкнутое кольцо"), QStringLiteral("checkClosedRing"),
                     check::casesTable(m_result.closedRing, "КЗ при всех включённых выключателях"), {}});
    pages.push_back({QStringLiteral("Разомкнутое кольцо"), QStringLiteral("checkOpenedRing"),
                     check::casesTable(m_result.openedRing, "КЗ при разомкнутом кольце (отключён Q1 или Q6)"), {}});
    pages.push_back({QStringLiteral("Чувствительность"), QStringLiteral("checkSensitivity"),
                     check::sensitivityTable(m_result), {}});
    const check::Result result = m_result;
    pages.push_back({QStringLiteral("Согласование по времени"), QStringLiteral("checkGrading"),
                     check::gradingTable(m_result),
                     [result](QPainter &painter, const QRectF &area) { paintGrading(painter, area, result); }});
    return pages;
}

} // namespace kestrum
