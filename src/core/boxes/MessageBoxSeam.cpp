/*
 * Forwards each box request to the installed presenter; with none installed, it writes a warning
 * and answers as cancelled with the default text.
 */
#include "MessageBoxSeam.h"

#include <QDebug>

namespace {
BoxPresenter *installedPresenter = nullptr;
}

void SetBoxPresenter(BoxPresenter *presenter)
{
    installedPresenter = presenter;
}

BoxReply PresentBox(const BoxRequest &request)
{
    if (installedPresenter != nullptr)
        return installedPresenter->Present(request);
    qWarning().noquote() << "message box without a presenter:" << request.title << request.text;
    return {false, request.defaultText};
}
