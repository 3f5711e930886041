#include "FormMsgBox.h"
#include "MainWindow.h"
#include "ProgramDialogs.h"
#include "ProgramEntry.h"
#include "QtBoxPresenter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt's own dialogs, not the desktop's: only those speak the language the
    // program chose rather than the system's.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    QtBoxPresenter boxPresenter;
    SetBoxPresenter(&boxPresenter);
    UseFormMsgBoxDialog();
    RegisterProgramDialogs();
    ProgramSetUp(QApplication::arguments());

    int result = 0;
    {
        T_frmMain_Label window(QApplication::arguments());
        window.show();
        result = QApplication::exec();
        ProgramTearDown();
    } // the window frees the singletons and the optional libraries
    SetBoxPresenter(nullptr);
    return result;
}
