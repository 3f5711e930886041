#include "Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
Clock *installedClock = nullptr;

QElapsedTimer &processTimer()
{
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
    if (QThread::currentThread()->eventDispatcher() == nullptr) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // The timed overload of processEvents drops WaitForMoreEvents and polls;
    // the plain one blocks until an event arrives, and the timer makes sure
    // one does at the deadline. Restarted each pass, an early timer costs
    // only one more pass.
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    for (qint64 left = deadline.remainingTime(); left > 0; left = deadline.remainingTime()) {
        wake.start(static_cast<int>(left));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void SystemClock::armTimer(QTimer &timer, int ms)
{
    // Coarse timers may fire 5 % early; a printer needs the whole wait.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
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
