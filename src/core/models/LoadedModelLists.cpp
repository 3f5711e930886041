#include "LoadedModelLists.h"

#include <QHash>

ProtocolModelListsData ProtocolModelLists;

namespace {
QHash<QString, QString> paramSetLists;
} // namespace

QString ParamSetList(const QString &key)
{
    return paramSetLists.value(key);
}

void SetParamSetList(const QString &key, const QString &list)
{
    paramSetLists.insert(key, list);
}

void ResetLoadedModelLists()
{
    paramSetLists.clear();
    ProtocolModelLists = ProtocolModelListsData();
}
