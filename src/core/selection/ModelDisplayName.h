#pragma once

#include <QString>

// The model name shown as the printer's map name and handed to the printer
// link library: the map file, the edition's renames, the Dov3 alias, the
// special keys and the command library's mapping, in that order. With tool
// type Label or Mobile an empty result becomes defaultName.
QString GetModelDisplayName(const QString &model, const QString &defaultName);
