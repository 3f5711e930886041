/*
 * Provides the process-wide clock: a system clock that counts ticks, sleeps and pumps the event
 * loop, plus a slot where another Clock can be installed so that every caller of CurrentClock uses
 * it instead.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace {
Clock *installedClock = nullptr;

QElapsedTimer &processTimer()
{
    // Started on first use, so ticks count from the first call that needs the timer, not from
    // process start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

quint32 SystemClock::tickCount()
{
    // Elapsed milliseconds are truncated to 32 bits, so the tick wraps after 2^32 ms, about 49.7
    // days.
    return static_cast<quint32>(processTimer().elapsed());
}

void SystemClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void SystemClock::pumpEvents(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // processEvents with WaitForMoreEvents blocks until an event or the
    // deadline arrives, so the loop never spins while nothing happens.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(left));
        // A thread without an event dispatcher sleeps the remaining time instead, so the loop does
        // not spin.
        if (QThread::currentThread()->eventDispatcher() == nullptr)
            QThread::msleep(static_cast<unsigned long>(left));
    }
}

Clock &CurrentClock()
{
    static SystemClock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void SetCurrentClock(Clock *clock)
{
    installedClock = clock;
}
