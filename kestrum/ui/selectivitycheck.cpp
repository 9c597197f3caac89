#include "selectivitycheck.h"

#include "checkwindow.h"
#include "gradingpicture.h"

#include <QWidget>

namespace kestrum {

SelectivityCheck::SelectivityCheck(const Trainer &trainer, const RelaySwitches &switches, QWidget *parentWindow)
    : QObject(parentWindow), m_trainer(trainer), m_switches(switches), m_parentWindow(parentWindow)
{
}

SelectivityCheck::~SelectivityCheck() { delete m_window; }

void SelectivityCheck::open()
{
    if (!m_window) {
        // A window of its own (no parent), so it can stand beside the trainer.
        m_window = new kit::checkui::CheckWindow(QStringLiteral("Проверка селективности"),
                                                 QStringLiteral("Проверка селективности"));
        m_window->setObjectName(QStringLiteral("FormCheck"));
    }
    run();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SelectivityCheck::settingsChanged()
{
    if (m_window && m_window->isVisible())
        run();
}

void SelectivityCheck::run()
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
    m_window->setPages(std::move(pages));
}

} // namespace kestrum
