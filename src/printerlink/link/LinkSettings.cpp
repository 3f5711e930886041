/*
 * Reads the printer-link settings from the PrinterLink section of the option INI file and maps
 * port numbers to device files. Each number is checked on its own and falls back to its default
 * when missing, malformed or out of range.
 */
#include "LinkSettings.h"

#include "AppPaths.h"
#include "IniFile.h"

#include <QRegularExpression>

namespace {
const char *const Section = "PrinterLink";

// The text is trimmed before parsing: " 9101 " gives 9101, while "abc", or "70000" for NetPort,
// gives the fallback.
int readInt(const QString &text, int fallback, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= minimum && value <= maximum ? value : fallback;
}

QString readSetting(const QString &key)
{
    return ReadIniString(GetOptionIniPath(), Section, key);
}

// Only plain device names below /dev/: a setting must not lead the program to
// open an arbitrary file.
bool isDevicePath(const QString &path)
{
    static const QRegularExpression pattern("^/dev/[A-Za-z0-9_][A-Za-z0-9_.-]*(/[A-Za-z0-9_][A-Za-z0-9_.-]*)*$");
    return pattern.match(path).hasMatch() && !path.contains("/..");
}
} // namespace

LinkSettings CurrentLinkSettings()
{
    LinkSettings settings;
    settings.netPort = readInt(readSetting("NetPort"), settings.netPort, 1, 65535);
    // The environment is read after the INI value, with that value as fallback. So an invalid
    // TARQ_NET_PORT keeps the INI port instead of resetting to 9100.
    const QByteArray environment = qgetenv("TARQ_NET_PORT");
    if (!environment.isEmpty())
        settings.netPort = readInt(QString::fromLatin1(environment), settings.netPort, 1, 65535);
    settings.readIdleMs = readInt(readSetting("ReadIdleMs"), settings.readIdleMs, 1, 10000);
    settings.writeTimeoutMs = readInt(readSetting("WriteTimeoutMs"), settings.writeTimeoutMs, 100, 600000);
    settings.connectTimeoutMs = readInt(readSetting("ConnectTimeoutMs"), settings.connectTimeoutMs, 100, 60000);
    return settings;
}

QString SerialDevicePath(int number)
{
    const QString mapped = readSetting("COM" + QString::number(number)).trimmed();
    if (isDevicePath(mapped))
        return mapped;
    // Port numbers start at 1, so COM1 falls back to /dev/ttyS0. A mapped value that fails
    // isDevicePath is ignored without notice.
    return "/dev/ttyS" + QString::number(number - 1);
}

QString ParallelDevicePath(int number)
{
    return "/dev/lp" + QString::number(number - 1);
}
