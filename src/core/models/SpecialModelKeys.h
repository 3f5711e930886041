#pragma once

#include <QString>

// The link-library model of four special model keys. Returns false, and the
// model itself, for any other name.
bool MapSpecialModelKey(const QString &model, QString &linkModel);
