#include "CoreServices.h"
#include "HiddenModes.h"
#include "QtBoxPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QtBoxPresenter boxPresenter;
    SetBoxPresenter(&boxPresenter);
    InstallPrinterLinkServices();
    InitAppGlobals(QApplication::arguments());

    QMainWindow window;
    window.setWindowTitle("TarqUtilityLabel");
    auto *notice = new QLabel("The main window is not built yet.");
    notice->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(notice);
    window.resize(480, 240);
    window.show();

    const int result = QApplication::exec();
    DoneAppGlobals();
    SetBoxPresenter(nullptr);
    return result;
}
