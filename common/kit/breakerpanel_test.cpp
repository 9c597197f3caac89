/*
 * Checks a breaker panel from both sides: the signals it sends when clicked and the look it takes
 * from a rendered view. Each test makes its own Bench of two panels, so no state passes from one
 * test to the next. The second panel is there to show that a click or a render on the first stays
 * with the first.
 */
#include "kit/breakerpanel.h"
#include "kit/palette.h"

#include <QSignalSpy>
#include <QTest>

using kit::BreakerCommand;
using kit::BreakerPanel;
using kit::BreakerPanelView;

namespace {

// Two panels side by side, so a click shows which one it came from.
struct Bench {
    // Owns both panels as their Qt parent, so the plain pointers below need no delete and are
    // valid as long as the Bench is.
    QWidget host;
    BreakerPanel *first;
    BreakerPanel *second;

    Bench()
    {
        // Members not named here keep their defaults, so the lamps take the pointer and the panel
        // lets mouse moves through.
        const kit::BreakerPanelLook look{
            .size = QSize(57, 32),
            .background = Qt::white,
            .lampOutline = {kit::Outline::Form::Round, Qt::black, 1, 0.5},
            .closeLamp = QRect(10, 1, 10, 10),
            .openLamp = QRect(37, 1, 10, 10),
            .closeButton = QRect(2, 12, 26, 19),
            .openButton = QRect(29, 12, 26, 19),
        };
        first = new BreakerPanel(2, {"PanelQ2", "Q2v", "Q2o", "SL2v", "SL2o"}, look, &host);
        second = new BreakerPanel(5, {"PanelQ5", "Q5v", "Q5o", "SL5v", "SL5o"}, look, &host);
        // The first panel is 57 pixels wide, so at 60 the second lies clear of it and ends at 117,
        // inside the host's 120.
        second->move(60, 0);
        host.resize(120, 40);
    }
};

} // namespace

// Lets the data table below store a BreakerCommand in a column and QFETCH read it back by type.
Q_DECLARE_METATYPE(BreakerCommand)

class BreakerPanelTest : public QObject {
    Q_OBJECT
private slots:
    // A click names its breaker and changes nothing on the panel: which
    // button is down is the model's to say in the next render.
    void clicksAreForwardedByBreakerAndLatchNothing()
    {
        Bench bench;
        // "О" starts down, so a panel that latched on its own would show it by raising "О" or
        // lowering "В".
        bench.first->render({false, true, BreakerCommand::Off, true});
        bench.second->render({false, true, BreakerCommand::Off, true});
        QSignalSpy closes(bench.first, &BreakerPanel::closeClicked);
        QSignalSpy opens(bench.second, &BreakerPanel::openClicked);
        // Would catch a click on the first panel that was reported by the second as well.
        QSignalSpy otherCloses(bench.second, &BreakerPanel::closeClicked);

        QTest::mouseClick(bench.first->closeButton(), Qt::LeftButton);
        QTest::mouseClick(bench.second->openButton(), Qt::LeftButton);

        QCOMPARE(closes.count(), 1);
        // The signal's argument is the breaker number given to the constructor, 2 for this panel.
        QCOMPARE(closes.at(0).at(0).toInt(), 2);
        QCOMPARE(opens.count(), 1);
        QCOMPARE(opens.at(0).at(0).toInt(), 5);
        QCOMPARE(otherCloses.count(), 0);
        QVERIFY(!bench.first->closeButton()->isChecked());
        QVERIFY(bench.first->openButton()->isChecked());
        // The clicked button was already down, and a click must not release it either.
        QVERIFY(bench.second->openButton()->isChecked());
    }

    void disabledPanelForwardsNothing()
    {
        Bench bench;
        // The last value disables the panel, and the button with it, as a child of a disabled
        // widget.
        bench.first->render({false, false, BreakerCommand::None, false});
        QSignalSpy closes(bench.first, &BreakerPanel::closeClicked);
        QTest::mouseClick(bench.first->closeButton(), Qt::LeftButton);
        QCOMPARE(closes.count(), 0);
    }

    void rendersTheView_data()
    {
        QTest::addColumn<bool>("closeLit");
        QTest::addColumn<bool>("openLit");
        QTest::addColumn<BreakerCommand>("command");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("closed") << true << false << BreakerCommand::On << true;
        QTest::newRow("open") << false << true << BreakerCommand::Off << true;
        // A lamp may be lit with no command held: the lamps and the buttons are rendered from
        // separate fields.
        QTest::newRow("both up, lamp kept") << true << false << BreakerCommand::None << true;
        QTest::newRow("deactivated") << false << false << BreakerCommand::None << false;
    }
    void rendersTheView()
    {
        QFETCH(bool, closeLit);
        QFETCH(bool, openLit);
        QFETCH(BreakerCommand, command);
        QFETCH(bool, enabled);
        Bench bench;
        // From the opposite state, so every part has to change.
        bench.first->render({!closeLit, !openLit, command == BreakerCommand::On ? BreakerCommand::Off : BreakerCommand::On,
                             !enabled});
        // For the "closed" row this goes from silver, red, Off and disabled to lime, silver, On
        // and enabled.
        bench.first->render({closeLit, openLit, command, enabled});

        QCOMPARE(bench.first->closeLamp()->color(), closeLit ? kit::palette::lime : kit::palette::silver);
        QCOMPARE(bench.first->openLamp()->color(), openLit ? kit::palette::red : kit::palette::silver);
        QCOMPARE(bench.first->closeButton()->isChecked(), command == BreakerCommand::On);
        QCOMPARE(bench.first->openButton()->isChecked(), command == BreakerCommand::Off);
        QCOMPARE(bench.first->isEnabled(), enabled);
        // The other panel keeps its own state.
        QCOMPARE(bench.second->closeLamp()->color(), kit::palette::silver);
    }

    // Tests and screen readers find the parts by their design names.
    void partsCarryTheirDesignNames()
    {
        Bench bench;
        // findChild matches both the type and the object name, searching the host's children at
        // every depth.
        QCOMPARE(bench.host.findChild<BreakerPanel *>("PanelQ5"), bench.second);
        QCOMPARE(bench.second->findChild<kit::FlatButton *>("Q5v"), bench.second->closeButton());
        QCOMPARE(bench.second->findChild<kit::Indicator *>("SL5o"), bench.second->openLamp());
        // The design name and the caption differ: "Q5v" finds the button, "В" is what it shows.
        QCOMPARE(bench.second->closeButton()->text(), QStringLiteral("В"));
        QCOMPARE(bench.second->openButton()->text(), QStringLiteral("О"));
    }
};

QTEST_MAIN(BreakerPanelTest)
#include "breakerpanel_test.moc"
