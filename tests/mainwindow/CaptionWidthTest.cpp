/*
 * Checks that captions fit their controls in the main window, the printer-manage dialog and the
 * discovery dialog, in both languages. It also checks that ClippedTexts itself flags the right
 * controls. For each language the first test builds a fresh program folder, places the real-test
 * marker and printer lists, and runs program set-up. It then walks the pages and the port types.
 * The window and dialogs live in an inner scope, so they are destroyed before the enumeration is
 * cleared and the program is torn down.
 */
#include "ClippedTexts.h"
#include "DiscoveryDialog.h"
#include "HiddenModes.h"
#include "MainWindow.h"
#include "PortEnumeration.h"
#include "PrinterManageDialog.h"
#include "ProgramEntry.h"
#include "TempProgramFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Lines of ClippedTexts, one string for a readable failure.
std::string clipped(QWidget *top)
{
    // Empty when nothing is clipped, so comparing with "" prints every clipped line on failure.
    return ClippedTexts(top).join("\n").toStdString();
}

// The controls of the window, shown or hidden, that should carry a caption
// but have none: buttons, labels and group boxes (but the function group,
// whose page button names it).
std::string uncaptioned(QWidget *top)
{
    QStringList names;
    for (const QAbstractButton *button : top->findChildren<QAbstractButton *>())
        if (button->text().trimmed().isEmpty())
            names << button->objectName();
    for (const QLabel *label : top->findChildren<QLabel *>())
        if (label->text().trimmed().isEmpty())
            names << label->objectName();
    for (const QGroupBox *group : top->findChildren<QGroupBox *>())
        if (group->title().trimmed().isEmpty() && group->objectName() != "gpbFunction")
            names << group->objectName();
    return names.join(" ").toStdString();
}

void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    // An ASSERT in a void helper only leaves the helper; the test goes on.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand to run the dialog's handler.
    emit combo->activated(index);
}
} // namespace

// Every caption the main window, the printer dialog and the discovery dialog
// show fits its control, in English and in Chinese, with the real-test rows
// of the system page shown too.
TEST(CaptionWidths, NoTextOfTheMainWindowAndItsDialogsIsClipped)
{
    for (const char *language : {"-EN", "-CN"}) {
        SCOPED_TRACE(language);
        TempProgramFolder folder;
        folder.CopyShippedFiles();
        // Written through ../ so the marker lands in the marker folder beside the program folder.
        folder.WriteFile("../marker/" + QString(RealTestMarkerName), "");
        folder.WriteFile("files/CompanyPrinterList_Label.txt", "Ral2\r\nModel-L835\r\n");
        folder.WriteFile("files/PrinterList.txt", "Jolm1|NET|NET,127.0.0.1|front desk|0\r\nRal2|USB|USB||\r\n");
        PortNameList ports;
        ports.Table.Names = {"COM1:", "LPT1:"};
        // The dialog's port lists come from this fixed table of two names, not from the machine.
        SetPortEnumeration(&ports);
        const QStringList arguments = {"TarqUtilityLabel", language};
        ProgramSetUp(arguments);
        {
            auto window = std::make_unique<T_frmMain_Label>(arguments);
            window->show();
            EXPECT_EQ(uncaptioned(window.get()), "") << "shown or hidden, every control has its caption";
            EXPECT_EQ(clipped(window.get()), "") << "function page";
            // Whatever the selected model shows, no function button is too narrow.
            for (QPushButton *button : window->gpbFunction->findChildren<QPushButton *>())
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
            QTest::mouseClick(window->sbtnSysPara, Qt::LeftButton);
            EXPECT_EQ(clipped(window.get()), "") << "system page";

            T_frmPrinterManage_Label dialog;
            dialog.show();
            for (const char *portType : {"USB", "COM", "LPT", "NET"}) {
                choose(dialog.cmbPortType, portType);
                EXPECT_EQ(clipped(&dialog), "") << portType;
            }
            choose(dialog.cmbPrinterName, "Model-L835"); // the model with the discovery button
            EXPECT_TRUE(dialog.btnIP->isVisible());
            EXPECT_EQ(clipped(&dialog), "") << "discovery button";

            TForm13 discovery;
            discovery.show();
            EXPECT_EQ(clipped(&discovery), "");
        }
        // The enumeration points at the local ports, so it is cleared before ports goes out of
        // scope at the end of the pass.
        SetPortEnumeration(nullptr);
        ProgramTearDown();
    }
}

TEST(CaptionWidths, TheWalkFindsTextsTooWideForTheirControlOrCutByAParent)
{
    QWidget window;
    window.resize(300, 200);
    auto button = [&](QWidget *parent, const char *name, int x, int width) {
        auto *control = new QPushButton("A caption of some length", parent);
        control->setObjectName(name);
        control->setGeometry(x, 0, width, 28);
        return control;
    };
    // The width the caption needs, taken from an unparented button with the same text.
    const int fits = QPushButton("A caption of some length").sizeHint().width();
    button(&window, "fits", 0, fits);
    button(&window, "narrow", 0, fits - 10);
    auto *group = new QGroupBox(&window);
    group->setGeometry(0, 40, fits + 20, 60);
    // The group is fits + 20 wide, so a button at x = 30 with width fits ends 10 pixels past the
    // group's right edge.
    button(group, "cutByTheGroup", 30, fits);
    auto *scroll = new QScrollArea(&window);
    scroll->setGeometry(0, 110, 80, 80);
    auto *rows = new QWidget;
    // The scroll area is only 80 wide, but its content widget is fits + 10, so the button inside
    // is whole and is not reported.
    rows->resize(fits + 10, 40);
    button(rows, "scrollable", 0, fits);
    scroll->setWidget(rows);
    window.show();

    QStringList names;
    for (const QString &line : ClippedTexts(&window))
        names << line.section(' ', 0, 0);
    // narrow is 10 pixels short of its own width; fits and scrollable have all the width they
    // need.
    EXPECT_EQ(names, QStringList({"narrow", "cutByTheGroup"}));
}
