#pragma once

#include <QtGlobal>

class QTimer;

// Every fixed wait of the program goes through one clock, so tests can shorten
// long waits without touching the code that waits.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, as a 32-bit tick that wraps.
    virtual quint32 tickCount() = 0;
    // Blocks the calling thread without handling events.
    virtual void sleep(int ms) = 0;
    // Keeps the calling thread's event loop running for the given time.
    virtual void pumpEvents(int ms) = 0;
    // Starts a single-shot timer that paces a protocol (a tick, an ack
    // wait): the event loop runs meanwhile, as during pumpEvents.
    virtual void armTimer(QTimer &timer, int ms) = 0;
};

// The real clock: waits without spinning the processor.
class SystemClock : public Clock {
public:
    quint32 tickCount() override;
    void sleep(int ms) override;
    void pumpEvents(int ms) override;
    void armTimer(QTimer &timer, int ms) override;
};

Clock &CurrentClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetCurrentClock(Clock *clock);
