#include "TestClock.h"

#include <algorithm>

TestClock::TestClock(int realCapMs) : realCapMs_(realCapMs)
{
    SetCurrentClock(this);
}

TestClock::~TestClock()
{
    SetCurrentClock(nullptr);
}

void TestClock::sleep(int ms)
{
    sleeps_.append(ms);
    SystemClock().sleep(std::min(ms, realCapMs_));
    tick_ += static_cast<quint32>(std::max(ms, 0));
}

void TestClock::pumpEvents(int ms)
{
    pumps_.append(ms);
    SystemClock().pumpEvents(std::min(ms, realCapMs_));
    tick_ += static_cast<quint32>(std::max(ms, 1));
}
