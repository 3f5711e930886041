#pragma once

#include "MessageBoxSeam.h"

// Shows boxes as Qt dialogs; every text as plain text.
class QtBoxPresenter : public BoxPresenter {
public:
    BoxReply Present(const BoxRequest &request) override;
};
