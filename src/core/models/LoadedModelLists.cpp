/*
 * Keeps the loaded [ParameterSet] lists in a private hash by INI key, and the protocol lists in
 * one global; ReadParamSetListNow skips the hash and rereads the model-type file.
 */
#include "LoadedModelLists.h"

#include "AppPaths.h"
#include "IniValues.h"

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

QString ReadParamSetListNow(const QString &key)
{
    return ReadIniValue(AppPaths.ModelTypeIniName, "ParameterSet", key);
}

void ResetLoadedModelLists()
{
    paramSetLists.clear();
    ProtocolModelLists = ProtocolModelListsData();
}
