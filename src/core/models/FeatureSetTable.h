#pragma once

#include "FeatureSets.h"

#include <memory>

// The feature set of the shown model, not yet set up: the class of the first
// table row whose model equals the name exactly, a TFtnABase when none does.
std::unique_ptr<TFtnABase> MakeFeatureSetOf(const QString &shownModel);
