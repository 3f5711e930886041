/*
 * Waits measured on the current clock's 32-bit tick, either pumping events or sleeping, with tick
 * differences that survive the counter wrapping.
 */
#include "Waits.h"

#include "Clock.h"

quint32 TickDiff(quint32 start, quint32 now)
{
    if (now >= start)
        return now - start;
    // After a wrap, start 4294967290 and now 5 give 5 + 5 = 10.
    return now + (4294967295u - start);
}

void DelayWithMessages(quint32 ms)
{
    Clock &clock = CurrentClock();
    const quint32 start = clock.tickCount();
    do {
        clock.pumpEvents(50);
    } while (ms >= TickDiff(start, clock.tickCount()));
}

int WaitWithMessages(int ms)
{
    if (ms < 0)
        return 0;
    Clock &clock = CurrentClock();
    const quint32 start = clock.tickCount();
    // Each pass pumps for the time left plus one, so the loop ends once more than ms has passed.
    while (static_cast<quint32>(ms) >= TickDiff(start, clock.tickCount()))
        clock.pumpEvents(static_cast<int>(static_cast<quint32>(ms) + 1 - TickDiff(start, clock.tickCount())));
    return 0;
}

void SleepMs(int ms)
{
    CurrentClock().sleep(ms);
}
