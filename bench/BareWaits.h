#pragma once

#include "Clock.h"

#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <chrono>

// The floor under a paced sender: the same waits, in the same order, with
// nothing sent between them. Every wait ends late by the time the system
// takes to run the thread again once it is due; on a busy machine that is
// milliseconds, which no sender can win back on a 10 ms tick without cutting
// a wait short. A benchmark reports its time against its waits ("ratio") and
// the bare waits' time against the same ("bare_ratio"); the difference is
// what the sender itself costs.

// The waits pumped one after the other, as the package and update dialogs
// wait; in milliseconds.
inline double BarePumpsMs(const QList<int> &waits)
{
    const auto start = std::chrono::steady_clock::now();
    for (int ms : waits)
        CurrentClock().pumpEvents(ms);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The waits as timers armed one after the other, as the timer sender waits.
inline double BareTimersMs(const QList<int> &waits)
{
    if (waits.isEmpty())
        return 0;
    QTimer timer;
    QEventLoop loop;
    qsizetype next = 1;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (next < waits.size())
            CurrentClock().armTimer(timer, waits[next++]);
        else
            loop.quit();
    });
    const auto start = std::chrono::steady_clock::now();
    CurrentClock().armTimer(timer, waits.first());
    loop.exec();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
