#pragma once

#include <QByteArray>
#include <QtGlobal>

// Loops over non-blocking file descriptors shared by the TCP and parallel
// transports.

// Writes every byte, waiting for the descriptor to take more; a LinkCode.
// closed is set when the peer or device is gone.
int WriteAllBytes(int fd, const char *data, qint64 length, int timeoutMs, bool isSocket, bool &closed);
// Appends what is readable within waitMs; a LinkCode. closed is set at end of
// stream or on a read error.
int ReceiveBytes(int fd, QByteArray &received, int waitMs, bool &closed);
