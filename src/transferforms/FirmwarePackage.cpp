/*
 * Walks a firmware package from its first byte. It reads each record header for length, type, name
 * and version, then steps over the payload to the next header. The listing counts the pieces a
 * send takes and is marked not intact unless the file ends exactly where a record ends and holds
 * at least one record. The other two functions only map that listing and the printer's status
 * bytes to language keys.
 */
#include "FirmwarePackage.h"

#include "TextRoutines.h"

namespace {
constexpr int NameOffset = 12;
constexpr int VersionOffset = 44;
constexpr int TextFieldSize = 32;
constexpr int TypeOffset = 8;

QString headerText(const QByteArray &file, qint64 headerOffset, int fieldOffset)
{
    QString text;
    BytesRangeToPrintable(file.mid(headerOffset + fieldOffset, TextFieldSize), 0, TextFieldSize, text);
    return text;
}

// Widened to 64 bits so that adding 1023 to a length near the quint32 maximum cannot wrap. 2500
// bytes give 3 pieces, and 0 bytes give 0.
qint64 piecesOf(quint32 payloadLength)
{
    return (qint64(payloadLength) + PackagePieceSize - 1) / PackagePieceSize;
}
} // namespace

quint32 PackagePayloadLength(const QByteArray &header)
{
    quint32 length = 0;
    // Builds from byte 7 down to byte 4, so byte 4 is the lowest: bytes 00 04 00 00 give 0x400 =
    // 1024.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<uchar>(header.at(4 + i));
    return length;
}

PackageListing ListPackage(const QByteArray &file)
{
    PackageListing listing;
    const qint64 size = file.size();
    qint64 offset = 0;
    while (offset < size) {
        // A header cut short is not listed, so a 50-byte file ends here with no record and later
        // gets the empty-package key.
        if (offset + PackageHeaderSize > size) {
            listing.Intact = false;
            break;
        }
        PackageRecord record;
        record.Offset = offset;
        record.PayloadLength = PackagePayloadLength(file.mid(offset, PackageHeaderSize));
        record.Type = static_cast<uchar>(file.at(offset + TypeOffset));
        record.Name = headerText(file, offset, NameOffset);
        record.Version = headerText(file, offset, VersionOffset);
        listing.Records.append(record);
        listing.TotalPieces += 1 + piecesOf(record.PayloadLength);
        // A payload past the end makes offset exceed size, which ends the loop and is caught by
        // the check below.
        offset += PackageHeaderSize + qint64(record.PayloadLength);
    }
    // An empty package would put the printer into package mode and then
    // poll for a final status that never comes.
    if (offset > size || listing.Records.isEmpty())
        listing.Intact = false;
    return listing;
}

QString PackageFaultTextKey(const PackageListing &listing)
{
    if (listing.Intact)
        return QString();
    return listing.Records.isEmpty() ? QStringLiteral("FormGDL_ErrPackageEmpty") : QStringLiteral("FormGDL_ErrPackage");
}

QString PackageStatusTextKey(int status)
{
    // Statuses count from 1, so 3 maps to the third key, while 0 and 7 both give the empty text.
    if (status < 1 || status > static_cast<int>(PackageStatusTextKeys.size()))
        return QString();
    return QString::fromLatin1(PackageStatusTextKeys[static_cast<std::size_t>(status - 1)]);
}
