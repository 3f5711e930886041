#pragma once

#include "EmulationPaths.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The emulated languages' commands on the session's port (the TSPL link,
// whatever the protocol type). Long waits keep the window painting.

// A list query: its wait, the line with CR LF, its reply wait, then what the
// printer answered (read until it pauses, at most ListAnswerMaxBytes).
QString ListAnswer(const ListQuery &query, const DplControlCodes &codes);
inline constexpr int ListAnswerMaxBytes = 64 * 1024;
// The rows of the query's answer; nothing when the answer gives no list.
std::optional<QStringList> QueryEmulationList(const ListQuery &query, const DplControlCodes &codes);

// A command line (the text and CR LF), 100 ms, its reply read and dropped.
void SendEmulationLine(const QString &text);
// One raw write; true when every byte left.
bool WriteRaw(const QByteArray &bytes);
