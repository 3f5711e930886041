/*
 * Each wait is first logged under the mutex, because waits may come from any thread. It is then
 * handed to the system clock, cut to realCapMs_, and the fake tick moves by the full time asked
 * for. sleep adds nothing for a negative wait, while pumpEvents always adds at least 1 ms, so a
 * zero-length pump still moves time.
 */
#include "TestClock.h"

#include <QTimer>

#include <algorithm>

TestClock::TestClock(int realCapMs) : realCapMs_(realCapMs)
{
    SetCurrentClock(this);
}

TestClock::~TestClock()
{
    SetCurrentClock(nullptr);
}

QList<int> TestClock::Sleeps() const
{
    QMutexLocker lock(&mutex_);
    return sleeps_;
}

QList<int> TestClock::Pumps() const
{
    QMutexLocker lock(&mutex_);
    return pumps_;
}

void TestClock::sleep(int ms)
{
    {
        QMutexLocker lock(&mutex_);
        sleeps_.append(ms);
    }
    SystemClock().sleep(std::min(ms, realCapMs_));
    tick_ += static_cast<quint32>(std::max(ms, 0));
}

void TestClock::pumpEvents(int ms)
{
    {
        QMutexLocker lock(&mutex_);
        pumps_.append(ms);
    }
    SystemClock().pumpEvents(std::min(ms, realCapMs_));
    tick_ += static_cast<quint32>(std::max(ms, 1));
}

void TestClock::armTimer(QTimer &timer, int ms)
{
    {
        QMutexLocker lock(&mutex_);
        pumps_.append(ms);
    }
    tick_ += static_cast<quint32>(std::max(ms, 0));
    SystemClock().armTimer(timer, std::min(ms, realCapMs_));
}
