/*
 * Substring tests on comma lists; neither requires the leading comma.
 */
#include "CommaListForms.h"

bool IsInCommaListTrailing(const QString &model, const QString &list)
{
    return !model.isEmpty() && list.contains(model + ",");
}

bool IsInCommaListAnywhere(const QString &model, const QString &list)
{
    return !model.isEmpty() && list.contains(model);
}
