#pragma once

#include "TextVarModel.h"

#include <QString>
#include <QStringList>

// The Jolm dialog's settings file: an INI file of the user's choice, section
// "params", one key per control named after it; item indexes for radio groups
// and lists (-1: none selected), texts for edits. The indexes refer to the
// items the dialog built for the connected printer, so a file is meant for
// the same model. The Bluetooth PIN is never written; a file that holds one
// still loads it.

enum class SettingKind { Index, Text };
struct SettingKey {
    const char *control;
    SettingKind kind;
};
extern const SettingKey JolmSettingKeys[37];
inline constexpr const char *SettingsSection = "params";

// A settings file is a few hundred bytes; a file above this size is none,
// and it is neither read nor written (reading a huge file would hold the
// dialog).
inline constexpr qint64 SettingsFileMaxBytes = 1024 * 1024;
bool SettingsFileTooLarge(const QString &path);

// Writes every key but the PIN in one write; false when the file could not be
// written. A text the file's reading would change (blanks around it, outer
// quotes) is written in double quotes, so it loads back as it was.
bool SaveSettingsFile(const TextVarModel &model, const QString &path);
// Checks every key before it applies any: the keys that are missing or do
// not fit their control are given back, and then nothing is applied. An index
// fits when it names an item or none (-1); a text fits when it is within the
// edit's length and could not break a frame (no CR, LF or double quote). A
// text is not held to the edit's key filter: the printer supplies most of
// them (a Bluetooth name "Label 01"), and what Save wrote loads back.
QStringList LoadSettingsFile(TextVarModel &model, const QString &path);
