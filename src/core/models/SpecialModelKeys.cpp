/*
 * Looks a model name up in a fixed table of four catalogue pairs and writes the link-library name:
 * Ral2BT gives Ral2 and true, Yul8(01) gives Dov3 and true.
 */
#include "SpecialModelKeys.h"

#include "ModelCatalogue.h"

#include <utility>

bool MapSpecialModelKey(const QString &model, QString &linkModel)
{
    static const std::pair<CatalogueModel, CatalogueModel> mapping[] = {
        {CatalogueModel::Yul8CodedKey, CatalogueModel::Ral2},
        {CatalogueModel::Yul8_01, CatalogueModel::Dov3},
        {CatalogueModel::Yul8BT01CodedKey, CatalogueModel::Dov3},
        {CatalogueModel::Ral2BT, CatalogueModel::Ral2},
    };
    for (const auto &[key, target] : mapping) {
        if (model == CatalogueName(key)) {
            linkModel = CatalogueName(target);
            return true;
        }
    }
    linkModel = model;
    return false;
}
