#pragma once

#include "FeatureSets.h"

#include <memory>

// The feature set of the shown model, not yet set up: the class of the first
// table row whose model equals the name exactly, a TFtnABase when none does.
std::unique_ptr<TFtnABase> MakeFeatureSetOf(const QString &shownModel);
// Makes the set of the shown model current (the previous one is freed) and
// runs its set-up slots. A model without a set of its own gets a TFtnABase.
TFtnABase *CreateFeatureSet(const QString &shownModel);
