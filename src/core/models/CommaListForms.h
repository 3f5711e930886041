#pragma once

#include <QString>

// The two further membership tests on comma lists, beside the standard
// IsInCommaList (",model," occurs). Each reader names the form it uses. An
// empty model name is never found.

// "model," occurs: also true for an entry that ends with the model name.
bool IsInCommaListTrailing(const QString &model, const QString &list);
// The bare name occurs anywhere in the list text.
bool IsInCommaListAnywhere(const QString &model, const QString &list);
