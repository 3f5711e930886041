#pragma once

#include <QString>
#include <QStringList>

// Every line of a text file (ANSI) whose trimmed text is not empty, kept
// untrimmed; a file that cannot be read gives no lines.
QStringList LoadTextLines(const QString &path);
