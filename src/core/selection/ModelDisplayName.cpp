/*
 * Maps a model to the name shown and handed on, trying each source only while the earlier ones
 * found nothing; the command library's mapping always runs last.
 */
#include "ModelDisplayName.h"

#include "AppPaths.h"
#include "IniValues.h"
#include "Lookups.h"
#include "ModelCatalogue.h"
#include "SpecialModelKeys.h"
#include "TarqVar.h"

QString GetModelDisplayName(const QString &model, const QString &defaultName)
{
    const TOemClass &edition = RunningEdition();
    QString name;
    bool found = false;
    // MapMode 1 skips the map file; modes 1 and 2 try the edition's renames and then the Dov3
    // alias; any other mode reads the map file alone.
    if (edition.MapMode != 1) {
        name = ReadIniValue(AppPaths.PrinterMapIniName, "Map", model);
        found = !name.isEmpty();
    }
    if (!found && (edition.MapMode == 1 || edition.MapMode == 2)) {
        found = edition.LookupModelRename(model, name);
        if (!found)
            found = MapAliasToDov3(model, name);
    }
    if (!found) {
        QString linkModel;
        if (MapSpecialModelKey(name, linkModel))
            name = linkModel;
    }
    name = MapModelName(name);
    const QString toolType = ReadOptionToolType();
    if (name.isEmpty() && (toolType == "Label" || toolType == "Mobile"))
        name = defaultName;
    return name;
}
