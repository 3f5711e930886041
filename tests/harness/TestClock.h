#pragma once

#include "Clock.h"

#include <QList>
#include <QMutex>

#include <atomic>

// A clock for tests: time moves by what is asked of it, and real waiting is
// cut to at most realCapMs, so minute-long waits of the program take moments.
// Installed for its lifetime. Every wait asked for is recorded, from any
// thread, so a test checks the waits the program asked for; a cap as large
// as the longest wait makes the waits real as well.
// A wait that keeps the window painting (WaitWithMessages) ends once more
// than its time has passed: a test clock records it as one pump of ms + 1.
constexpr int PaintedWaitPump(int ms)
{
    return ms + 1;
}

class TestClock : public Clock {
public:
    explicit TestClock(int realCapMs = 0);
    ~TestClock() override;

    quint32 tickCount() override { return tick_; }
    void sleep(int ms) override;
    void pumpEvents(int ms) override;
    // Recorded among the pumps: the event loop runs during a timer's wait.
    void armTimer(QTimer &timer, int ms) override;

    void SetTick(quint32 tick) { tick_ = tick; }
    QList<int> Sleeps() const;
    QList<int> Pumps() const;

private:
    int realCapMs_;
    mutable QMutex mutex_;
    std::atomic<quint32> tick_ = 0;
    QList<int> sleeps_;
    QList<int> pumps_;
};
