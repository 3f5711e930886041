#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// A firmware package file: records back to back, no file header. Each record
// is a 76-byte header (payload length at bytes 4-7, little-endian; type at
// byte 8; name at 12-43; version at 44-75) followed by its payload. Headers
// and payloads go to the printer exactly as stored.

inline constexpr int PackageHeaderSize = 76;
inline constexpr int PackagePieceSize = 1024;

struct PackageRecord {
    qint64 Offset = 0; // of the header in the file
    quint32 PayloadLength = 0;
    int Type = 0;
    QString Name;    // up to the first byte of 32 or less, at most 32 characters
    QString Version; // the same
};

struct PackageListing {
    QList<PackageRecord> Records;
    // One piece per header and one per started 1024 bytes of payload.
    qint64 TotalPieces = 0;
    // False when the file holds no record, when the last header is cut
    // short or when a payload runs past the end of the file: such a package
    // must not be sent.
    bool Intact = true;
};

// Lists the records as far as the file holds them (a record whose payload
// runs past the end is listed, a header cut short is not).
PackageListing ListPackage(const QByteArray &file);

// The language key of the box that refuses a package that is not intact:
// one for a file without a record, one for a damaged file; empty when the
// package may be sent.
QString PackageFaultTextKey(const PackageListing &listing);

// The payload length of a header (at least 8 bytes).
quint32 PackagePayloadLength(const QByteArray &header);

// The language key of the text of a status byte the printer answered
// (1 type, 2 header, 3 CRC, 4 storage, 5 storage check, 6 name); empty for
// 0 and for a status that has no text.
QString PackageStatusTextKey(int status);

// The language keys of the package statuses, for the language-file check.
inline constexpr std::array<const char *, 6> PackageStatusTextKeys = {
    "FormGDL_err_Type",    "FormGDL_err_Head",         "FormGDL_err_Crc",
    "FormGDL_err_Storage ", "FormGDL_err_StorageCheck", "FormGDL_err_Name"};
