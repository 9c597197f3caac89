/*
 * Runs the selectivity check on the live trainer with the settings panel's switches, and turns the
 * outcome into a heading and four pages for the check window. The base class reaches run() and
 * heading() through callbacks set in the constructor. Both read the trainer and the switches
 * through references, so they report the state at the moment of the call, and both objects must
 * outlive this one.
 */
#include "selectivitycheck.h"

#include "gradingpicture.h"
#include "numtext.h"

namespace kestrum {

SelectivityCheck::SelectivityCheck(const Trainer &trainer, const RelaySwitches &switches, QObject *owner)
    : CheckRunner(
          QStringLiteral("Проверка селективности"), QStringLiteral("FormCheck"), [this] { return run(); },
          owner)
    , m_trainer(trainer)
    , m_switches(switches)
{
    setDescribe([this] { return heading(); });
}

kit::checkui::CheckHeading SelectivityCheck::heading() const
{
    const RingState &s = m_trainer.state();
    auto number = [](double v) { return QString::fromStdString(common::formatGeneral(v)); };
    auto yesNo = [](bool on) { return on ? QStringLiteral("да") : QStringLiteral("нет"); };
    kit::checkui::CheckHeading h;
    h.trainer = QStringLiteral("Максимальная токовая направленная защита");
    h.variant = QStringLiteral("Uном = %1 кВ, Xс = %2 Ом, L1 = %3 км, L2 = %4 км, L3 = %5 км, I1 = %6 кА, I2 = %7 кА")
                    .arg(number(s.Unom), number(s.Xs), number(s.L1), number(s.L2), number(s.L3), number(s.I1),
                         number(s.I2));
    // Relay arrays are read from index 1. Delays are stored in milliseconds: 2100 is shown as
    // (2100 - 100) / 1000 = 2 s, the figure the student typed.
    for (int n = 1; n <= kRelayCount; ++n) {
        // The stored delay carries the relay's own 0,1 s.
        QString line = QStringLiteral("РЗ %1: Iсз = %2 кА, tсз = %3 с, Вкл РЗ — %4")
                           .arg(n)
                           .arg(number(s.PickupCurrent[n]), number((s.TripDelay[n] - 100) / 1000),
                                yesNo(m_switches.relayEnabled(n)));
        if (n <= kDirectionalRelayCount)
            line += QStringLiteral(", Вкл KW — ") + yesNo(m_switches.directionalEnabled(n));
        h.settings << line;
    }
    return h;
}

std::vector<kit::checkui::CheckPage> SelectivityCheck::run()
{
    // The switches are copied into a plain value first, so check::run() needs no access to the
    // panel.
    check::Switches switches;
    for (int n = 1; n <= kRelayCount; ++n)
        switches.relayEnabled[n] = m_switches.relayEnabled(n);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        switches.directionalEnabled[n] = m_switches.directionalEnabled(n);
    m_result = check::run(m_trainer, switches);

    using kit::checkui::CheckPage;
    std::vector<CheckPage> pages;
    // clang-format off
    pages.push_back({QStringLiteral("Замкнутое кольцо"), QStringLiteral("checkClosedRing"),
                     check::casesTable(m_result.closedRing, "КЗ при всех включённых выключателях"), {}});
    pages.push_back({QStringLiteral("Разомкнутое кольцо"), QStringLiteral("checkOpenedRing"),
                     check::casesTable(m_result.openedRing, "КЗ при разомкнутом кольце (отключён Q1 или Q6)"), {}});
    pages.push_back({QStringLiteral("Чувствительность"), QStringLiteral("checkSensitivity"),
                     check::sensitivityTable(m_result), {}});
    // clang-format on
    const check::Result result = m_result;
    // The picture callback captures its own copy of the result, so a later run that overwrites
    // m_result cannot change what this page paints.
    pages.push_back({QStringLiteral("Согласование по времени"), QStringLiteral("checkGrading"),
                     check::gradingTable(m_result),
                     [result](QPainter &painter, const QRectF &area) { paintGrading(painter, area, result); }});
    return pages;
}

} // namespace kestrum
