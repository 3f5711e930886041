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

// Writes every key but the PIN in one write; false when the file could not be written.
bool SaveSettingsFile(const TextVarModel &model, const QString &path);
// Checks every key before it applies any: the keys that are missing or do
// not fit their control (an index outside the list, a text the edit would
// not take) are given back, and then nothing is applied.
QStringList LoadSettingsFile(TextVarModel &model, const QString &path);
