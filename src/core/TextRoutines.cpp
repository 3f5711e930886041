/*
 * Reads a text file as ANSI bytes and returns its non-blank lines, with Windows line ends removed
 * but all other whitespace kept.
 */
#include "TextRoutines.h"

#include "CodePage.h"

#include <QFile>

QStringList LoadTextLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (QByteArray raw : file.readAll().split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = FromAnsi(raw);
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}
