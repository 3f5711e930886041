#include "MainWindowDialogs.h"

#include "DiscoveryDialog.h"
#include "PrinterManageDialog.h"

namespace {
MainWindowDialogs *installed = nullptr;
} // namespace

bool MainWindowDialogs::ShowPrinterManage(QWidget *parent, const PrinterManageRequest &request)
{
    // One dialog serves the whole run: the first show makes it, as a child of
    // the window, which frees it.
    auto *dialog = parent->findChild<T_frmPrinterManage_Label *>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr)
        dialog = new T_frmPrinterManage_Label(parent);
    dialog->Request = request;
    dialog->raise();
    dialog->exec();
    return dialog->Saved;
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
