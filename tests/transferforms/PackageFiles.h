/*
 * Builds firmware package bytes for tests. PackageFile joins each record's 76-byte header with its
 * payload and seeds the payloads 1, 2, 3 and so on, so no two records' payloads match.
 */
#pragma once

#include <QByteArray>
#include <QList>

// Firmware package files for tests: records of a 76-byte header (payload
// length, type, name and version) and a payload of counting bytes.
struct TestRecord {
    int payloadLength = 0;
    int type = 1;
    QByteArray name = "main";
    QByteArray version = "V1.0";
};

inline QByteArray PackageHeader(const TestRecord &record)
{
    QByteArray header(76, '\0');
    header[0] = 'P';
    header[1] = 'K';
    // The length is stored low byte first at offsets 4 to 7, so -1 becomes four FF bytes.
    for (int i = 0; i < 4; ++i)
        header[4 + i] = static_cast<char>((static_cast<quint32>(record.payloadLength) >> (8 * i)) & 0xFF);
    header[8] = static_cast<char>(record.type);
    header[9] = '\x7F';
    // replace swaps as many bytes as it inserts, so the header stays 76 bytes; a name over 32
    // bytes runs on into the version field at 44.
    header.replace(12, record.name.size(), record.name);
    header.replace(44, record.version.size(), record.version);
    return header;
}

inline QByteArray PackagePayload(int length, int seed)
{
    QByteArray payload(length, '\0');
    for (int i = 0; i < length; ++i)
        payload[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return payload;
}

inline QByteArray PackageFile(const QList<TestRecord> &records)
{
    QByteArray file;
    int seed = 0;
    for (const TestRecord &record : records)
        file += PackageHeader(record) + PackagePayload(record.payloadLength, ++seed);
    return file;
}
