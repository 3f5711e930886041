/*
 * Turns link-library result codes into interface-language texts through one fixed table of code
 * and key pairs: LinkResultText hands the key of the first entry with that code to UiText, and
 * LinkResultTextKeys lists the table's keys.
 */
#include "LinkResultTexts.h"

#include "LanguageTexts.h"
#include "LinkResults.h"

#include <QStringList>

namespace {
struct ResultKey {
    int Code;
    const char *Key;
};

// NoPrinterObject and InvalidHandle share one key, so both codes show the same text.
const ResultKey ResultKeys[] = {
    {LinkCode::NoPrinterObject, "_LinkResult_NoPrinterObject"},
    {LinkCode::InvalidHandle, "_LinkResult_NoPrinterObject"},
    {LinkCode::BadPortString, "_LinkResult_BadPortString"},
    {LinkCode::NotFound, "_LinkResult_NotFound"},
    {LinkCode::PermissionDenied, "_LinkResult_PermissionDenied"},
    {LinkCode::OtherPortOpen, "_LinkResult_OtherPortOpen"},
    {LinkCode::PortBusy, "_LinkResult_PortBusy"},
    {LinkCode::NotOpen, "_LinkResult_NotOpen"},
    {LinkCode::WriteFailed, "_LinkResult_WriteFailed"},
    {LinkCode::ReadFailed, "_LinkResult_ReadFailed"},
    {LinkCode::TransportUnavailable, "_LinkResult_TransportUnavailable"},
    {LinkCode::BadArgument, "_LinkResult_BadArgument"},
};
} // namespace

QString LinkResultText(int code)
{
    for (const ResultKey &entry : ResultKeys)
        if (entry.Code == code)
            return UiText(QString::fromLatin1(entry.Key));
    return QString();
}

QStringList LinkResultTextKeys()
{
    QStringList keys;
    for (const ResultKey &entry : ResultKeys)
        keys.append(QString::fromLatin1(entry.Key));
    // Drops the repeated shared key, leaving one key per distinct text.
    keys.removeDuplicates();
    return keys;
}
