#pragma once

#include <QString>

// The adjustment every value read by ReadIniValue passes through: compiled-in
// models appended to known [ParameterSet] keys of the model-type INIs,
// language texts of four languages taken from the language library, and
// Korean accepted for one edition. fileName is the bare file name.
QString AdjustIniValue(const QString &fileName, const QString &section, const QString &key, const QString &value);
