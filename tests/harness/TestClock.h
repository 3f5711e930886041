#pragma once

#include "Clock.h"

#include <QList>

// A clock for tests: time moves by what is asked of it, and real waiting is
// cut to at most realCapMs, so minute-long waits of the program take moments.
// Installed for its lifetime.
class TestClock : public Clock {
public:
    explicit TestClock(int realCapMs = 0);
    ~TestClock() override;

    quint32 tickCount() override { return tick_; }
    void sleep(int ms) override;
    void pumpEvents(int ms) override;

    void SetTick(quint32 tick) { tick_ = tick; }
    const QList<int> &Sleeps() const { return sleeps_; }
    const QList<int> &Pumps() const { return pumps_; }

private:
    int realCapMs_;
    quint32 tick_ = 0;
    QList<int> sleeps_;
    QList<int> pumps_;
};
