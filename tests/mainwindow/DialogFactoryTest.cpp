#include "DialogFactory.h"
#include "DiscoveryDialog.h"
#include "MessageBoxSeam.h"
#include "PortEnumeration.h"
#include "PrinterManageDialog.h"
#include "ProgramDialogs.h"
#include "SelectedPrinter.h"
#include "TestClock.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace {
// Answers every box with Cancel: the dialogs read the printer when shown and
// may report what they find; what they report is not looked at here.
struct CancelEveryBox : BoxPresenter {
    CancelEveryBox() { SetBoxPresenter(this); }
    ~CancelEveryBox() override { SetBoxPresenter(nullptr); }
    BoxReply Present(const BoxRequest &) override { return {}; }
};

// The dialogs registered as main() registers them, a selected printer of the
// emulator, and, should a fault start a discovery scan, its target on
// loopback.
struct ProgramDialogs : SelectedPrinter {
    ProgramDialogs()
    {
        RegisterProgramDialogs();
        for (const char *section : {"Discovery", "BatchUpdateDiscovery"})
            WriteIniValue(folder.FilesDir() + "Option.ini", section, "TargetAddress", "127.0.0.1");
        Select("Ral2");
    }
    ~ProgramDialogs() { ClearDialogMakers(); }

    std::unique_ptr<QDialog> Make(DialogId id) { return std::unique_ptr<QDialog>(ProgramDialogFactory::Make(id, nullptr, {})); }

    CancelEveryBox boxes;
};

// The names of the dialog's default and auto-default push buttons.
std::string defaultButtons(const QDialog &dialog)
{
    QStringList names;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->isDefault() || button->autoDefault())
            names << button->objectName();
    return names.join(' ').toStdString();
}
} // namespace

TEST(DialogFactory, EveryDialogIdMakesItsOwnDialogThroughTheProgramsRegistration)
{
    ProgramDialogs program;
    const QList<DialogId> ids = AllDialogIds();
    EXPECT_EQ(QSet<DialogId>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids.size(), 40);
    for (DialogId id : ids) {
        const QString className = DialogClassName(id);
        SCOPED_TRACE(className.toStdString());
        EXPECT_TRUE(className.startsWith('T')) << "every id has its class name";
        const std::unique_ptr<QDialog> dialog = program.Make(id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), className);
        EXPECT_EQ(defaultButtons(*dialog), "");
    }
}

TEST(DialogFactory, AnIdWithoutAMakerOpensNothing)
{
    TempProgramFolder folder;
    CancelEveryBox boxes;
    EXPECT_EQ(ProgramDialogFactory::Make(DialogId::ParaSetQuib, nullptr, {}), nullptr);
    EXPECT_EQ(OpenDialog(DialogId::ParaSetQuib, nullptr), QDialog::Rejected);
}

namespace {
// Presses Return and Enter in every edit the user can type into and gives
// the buttons that were clicked. A click is recorded in place of its action,
// so a pressed Set or Download fails the test at once instead of starting
// its work. The dialog's read is not waited for: every button and edit is
// enabled as a finished read would leave them.
std::string pressReturnInEveryEdit(QDialog &dialog, int &editsTried)
{
    QStringList clicked;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QPushButton::clicked, [&clicked, button] { clicked << button->objectName(); });
        button->setEnabled(true);
    }
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        edit->setEnabled(true);
        if (!edit->isVisible() || !edit->isEnabled())
            continue; // on a page not shown, or in a group that is off
        ++editsTried;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    }
    return clicked.join(' ').toStdString();
}
} // namespace

// Return (and Enter) in an edit leaves the edit and presses no button: in
// the dialogs that write settings or start a transfer, Qt's default button
// would have been the first push button (Set, Download ...).
TEST(DialogFactory, ReturnInAnyEditOfAnyDialogPressesNoButton)
{
    ProgramDialogs program;
    TestClock clock(20);
    int editsTried = 0;
    for (DialogId id : AllDialogIds()) {
        SCOPED_TRACE(DialogClassName(id).toStdString());
        const std::unique_ptr<QDialog> dialog = program.Make(id);
        ASSERT_NE(dialog, nullptr);
        bool finished = false;
        QObject::connect(dialog.get(), &QDialog::finished, [&finished] { finished = true; });
        dialog->show();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(defaultButtons(*dialog), "") << "after the show";
        EXPECT_EQ(pressReturnInEveryEdit(*dialog, editsTried), "");
        EXPECT_FALSE(finished);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_GT(editsTried, 40);
}

// The same for the two dialogs the main window makes itself.
TEST(DialogFactory, ReturnInThePrinterAndDiscoveryDialogsPressesNoButton)
{
    SelectedPrinter program;
    CancelEveryBox boxes;
    PortNameList ports;
    SetPortEnumeration(&ports);
    T_frmPrinterManage_Label printerDialog;
    printerDialog.show();
    const int net = printerDialog.cmbPortType->findText("NET");
    printerDialog.cmbPortType->setCurrentIndex(net);
    emit printerDialog.cmbPortType->activated(net);
    TForm13 discovery;
    discovery.show();
    int editsTried = 0;
    for (QDialog *dialog : std::initializer_list<QDialog *>{&printerDialog, &discovery}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_EQ(defaultButtons(*dialog), "");
        EXPECT_EQ(pressReturnInEveryEdit(*dialog, editsTried), "");
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_GE(editsTried, 1); // the address edit
    SetPortEnumeration(nullptr);
}
