// The trip timers on the real clock keep the relay semantics that a bare
// QTimer does not have. Bounds are taken from measured time, so a slow
// machine only makes them looser.

#include "qtrelaytimer.h"

#include <QElapsedTimer>
#include <QTest>

using parvel::QtRelayTimer;

class QtRelayTimerTest : public QObject
{
    Q_OBJECT
private slots:
    void runningTimerIsNotRestarted_data()
    {
        QTest::addColumn<QString>("poke");
        QTest::newRow("started again") << "start";
        QTest::newRow("same interval again") << "same";
        QTest::newRow("another interval") << "other";
    }
    void runningTimerIsNotRestarted()
    {
        QFETCH(QString, poke);
        int expiries = 0;
        // An interval far beyond the wait, so that even a stalled machine
        // pokes the timer long before it runs out.
        constexpr int interval = 5000;
        QtRelayTimer timer([&] { ++expiries; });
        timer.setInterval(interval);
        QElapsedTimer clock;
        timer.start();
        clock.start();
        QTest::qWait(100);
        const qint64 elapsed = clock.elapsed();
        if (poke == "start")
            timer.start();
        else
            timer.setInterval(poke == "same" ? interval : interval + 1000);
        QVERIFY(timer.isActive());
        // A restart would leave the whole interval again.
        QVERIFY2(timer.remainingMs() <= interval - elapsed + 2,
                 qPrintable(QStringLiteral("%1 ms left after %2 ms").arg(timer.remainingMs()).arg(elapsed)));
        QCOMPARE(expiries, 0);
    }

    void newIntervalAppliesFromTheNextStart()
    {
        QtRelayTimer timer([] {});
        timer.setInterval(600);
        timer.start();
        timer.setInterval(200);
        QCOMPARE(timer.interval(), 200);
        timer.stop();
        QVERIFY(!timer.isActive());
        QCOMPARE(timer.remainingMs(), -1);
        timer.start();
        QVERIFY(timer.remainingMs() <= 200);
    }

    void expiresUntilStopped()
    {
        int expiries = 0;
        QtRelayTimer *self = nullptr;
        QtRelayTimer timer([&] {
            if (++expiries == 2)
                self->stop();
        });
        self = &timer;
        timer.setInterval(20);
        QElapsedTimer clock;
        clock.start();
        timer.start();
        QTRY_COMPARE(expiries, 2);
        QVERIFY(clock.elapsed() >= 38);
        QVERIFY(!timer.isActive());
        QTest::qWait(60);
        QCOMPARE(expiries, 2);
    }
};

QTEST_MAIN(QtRelayTimerTest)
#include "qtrelaytimer_test.moc"
