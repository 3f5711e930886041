#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The distinct non-empty names of a comma list.
inline QSet<QString> CommaListMembers(const QString &list)
{
    const QStringList names = list.split(',', Qt::SkipEmptyParts);
    return QSet<QString>(names.begin(), names.end());
}
