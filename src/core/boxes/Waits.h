#pragma once

#include <QtGlobal>

// Waits that keep the window responsive. All go through CurrentClock().

// Milliseconds between two 32-bit tick counts, across one wrap.
quint32 TickDiff(quint32 start, quint32 now);
// Sleeps in 50 ms steps, handling events between them, until more than ms
// have passed; even ms = 0 waits one step.
void DelayWithMessages(quint32 ms);
// Handles events until ms have passed; a negative ms returns at once. Returns 0.
int WaitWithMessages(int ms);
// A plain sleep that handles no events.
void SleepMs(int ms);
