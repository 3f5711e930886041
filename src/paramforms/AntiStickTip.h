#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The anti-stick (release paper) choice that several parameter dialogs
// share: its items come from FillReleasePaperList (name=value, "0=" off,
// then 1 ... N). The tip under it says what the chosen item does.

// The tip for the item shown (its caption and its index in the list): "Anti-
// stick: off" for item 0, "Anti-stick: once every N labels" otherwise; none
// when the caption is no item of the list.
std::optional<QString> ReleasePaperTip(const QStringList &list, int index, const QString &caption);

// The boxes of a failed read or write of the setting ("Could not read
// anti-stick."); detail, when given, follows after an empty line.
QString ReleasePaperReadFailedText(const QString &detail = QString());
QString ReleasePaperWriteFailedText(const QString &detail = QString());
