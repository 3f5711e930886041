#pragma once

#include <QStringList>

// Refills the list with "<language id>=<language name>" for every user-interface
// language the running edition offers; nothing when there is no list.
void FillLanguageList(QStringList *list);
