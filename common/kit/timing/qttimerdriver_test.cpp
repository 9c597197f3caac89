// Relay timers on the real clock keep the semantics that a bare QTimer does
// not have. Bounds are taken from measured time, so a slow machine only
// makes them looser.

#include "qttimerdriver.h"

#include <QElapsedTimer>
#include <QTest>

#include <vector>

using kit::Millis;
using kit::QtTimerDriver;
using kit::RelayTimers;

class QtTimerDriverTest : public QObject {
    Q_OBJECT

private slots:
    void runningTimerIsNotRestarted_data()
    {
        QTest::addColumn<QString>("poke");
        QTest::newRow("started again") << "start";
        QTest::newRow("same interval again") << "same";
    }
    void runningTimerIsNotRestarted()
    {
        QFETCH(QString, poke);
        QtTimerDriver driver;
        RelayTimers timers(1);
        timers.attach(driver);
        int expiries = 0;
        timers.setExpiryHandler([&](int) { ++expiries; });
        // An interval far beyond the wait, so that even a stalled machine
        // pokes the timer long before it runs out.
        constexpr int interval = 5000;
        timers.setInterval(1, interval);
        timers.start(1);
        const Millis due = timers.due(1);
        QTest::qWait(50);
        if (poke == "start")
            timers.start(1);
        else
            timers.setInterval(1, interval);
        QVERIFY(timers.isRunning(1));
        QCOMPARE(timers.due(1), due);
        QVERIFY(driver.wakeUp().remainingTime() <= interval - 40);
        QCOMPARE(expiries, 0);
    }

    void newIntervalRestartsARunningTimer()
    {
        QtTimerDriver driver;
        RelayTimers timers(1);
        timers.attach(driver);
        timers.setInterval(1, 10000);
        timers.start(1);
        QTest::qWait(30);
        timers.setInterval(1, 20000);
        QVERIFY(timers.due(1) >= driver.now() + 19990);
        QVERIFY(driver.wakeUp().remainingTime() > 15000);
        timers.stop(1);
        QVERIFY(!driver.wakeUp().isActive());
    }

    void wakesPreciselyAndNeverEarly()
    {
        QtTimerDriver driver;
        QCOMPARE(driver.wakeUp().timerType(), Qt::PreciseTimer);
        RelayTimers timers(1);
        timers.attach(driver);
        std::vector<double> at;
        timers.setExpiryHandler([&](int n) {
            at.push_back(driver.preciseNow());
            if (at.size() == 2)
                timers.stop(n);
        });
        timers.setInterval(1, 20);
        const double started = driver.preciseNow();
        timers.start(1);
        QTRY_COMPARE(at.size(), std::size_t(2)); // periodic until its handler stops it
        QVERIFY2(at[0] - started >= 20.0, qPrintable(QString::number(at[0] - started)));
        QVERIFY2(at[1] - started >= 40.0, qPrintable(QString::number(at[1] - started)));
        QVERIFY(!timers.isRunning(1));
        QTest::qWait(60);
        QCOMPARE(at.size(), std::size_t(2));
    }

    // Two relays started by one expiry are due at the same instant and go
    // in relay order, however the real clock ticked while they were started.
    void expiriesDueTogetherGoInTimerOrder()
    {
        QtTimerDriver driver;
        RelayTimers timers(3);
        timers.attach(driver);
        std::vector<int> order;
        timers.setExpiryHandler([&](int n) {
            order.push_back(n);
            timers.stop(n);
            if (n == 1) {
                timers.start(3);
                QTest::qSleep(3); // the clock moves on between the two starts
                timers.start(2);
                QCOMPARE(timers.due(2), timers.due(3));
            } else if (n == 2) {
                timers.stop(3);
            }
        });
        timers.setInterval(1, 30);
        timers.setInterval(2, 40);
        timers.setInterval(3, 40);
        timers.start(1);
        QTRY_VERIFY(timers.runningCount() == 0);
        QTest::qWait(60);
        QCOMPARE(order, (std::vector<int>{1, 2}));
    }
};

QTEST_MAIN(QtTimerDriverTest)
#include "qttimerdriver_test.moc"
