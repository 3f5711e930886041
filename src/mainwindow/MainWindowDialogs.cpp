#include "MainWindowDialogs.h"

#include "DiscoveryDialog.h"

namespace {
MainWindowDialogs *installed = nullptr;
} // namespace

bool MainWindowDialogs::ShowPrinterManage(QWidget *, const PrinterManageRequest &)
{
    return false;
}

bool MainWindowDialogs::ShowDiscovery(QWidget *parent)
{
    TForm13 dialog(parent);
    dialog.raise();
    return dialog.exec() == QDialog::Accepted;
}

MainWindowDialogs &CurrentMainWindowDialogs()
{
    static MainWindowDialogs programDialogs;
    return installed != nullptr ? *installed : programDialogs;
}

void SetMainWindowDialogs(MainWindowDialogs *dialogs)
{
    installed = dialogs;
}
