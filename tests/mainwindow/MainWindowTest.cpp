/*
 * Tests that start the whole program as main() does, in a temporary program folder holding the
 * shipped files. They check the start-up language choice, the captions and kept texts after a
 * language switch, how the printer list is read, shown, edited and deleted, and the port object
 * each selection creates. They also cover the connection test and the order of calls into the
 * optional libraries. StartedProgram owns the folder and the window and tears the program down in
 * its destructor. ScriptedDialogs replaces the manage and discovery dialogs, and
 * ScriptedBoxResponder answers and records message boxes. Expected texts are read from the shipped
 * language file, not written out.
 */
#include "AppPaths.h"
#include "CodePage.h"
#include "ConstLangVar.h"
#include "CoreServices.h"
#include "CurrentPrinter.h"
#include "DevBaseCpclPrt.h"
#include "DevBaseEscPrt.h"
#include "DevBaseTsplTscPrt.h"
#include "DevNewPrt.h"
#include "DiscoveryDialog.h"
#include "HiddenModes.h"
#include "FakeLinkLibrary.h"
#include "IniFile.h"
#include "LanguageStringKeys.h"
#include "LanguageTexts.h"
#include "LinkWrappers.h"
#include "LoadedModelLists.h"
#include "MainWindow.h"
#include "MainWindowDialogs.h"
#include "MainWindowTexts.h"
#include "PrinterEmulator.h"
#include "ProgramEntry.h"
#include "ProgramLocations.h"
#include "ScriptedBoxResponder.h"
#include "TarqVar.h"
#include "TempProgramFolder.h"
#include "UnreadableFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
const char *const CalvixEdition = "Label_Calvix"; // offers the tool-language row (Chinese, English)

QString languageFilePath()
{
    // Expected texts come from the shipped language file itself, so the tests keep matching when
    // its texts are edited.
    return QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
}

QString shipped(const char *section, const QString &key)
{
    // The section is a language id such as "1033" or "2052".
    return ReadIniString(languageFilePath(), section, key);
}

// What Qt's own dialogs show: the save dialog as the program makes it (title,
// accept button, "Look in:") and the buttons of a yes-no question such as its
// overwrite question.
std::string qtDialogWords()
{
    QFileDialog save(nullptr, QString(), QString(), "*.ini");
    // The non-native dialog is needed so that its button box and "lookInLabel" exist as child
    // widgets that findChild can reach.
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    const QMessageBox question(QMessageBox::Warning, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return QStringList{save.windowTitle(), save.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text(),
                       save.findChild<QLabel *>("lookInLabel")->text(), question.button(QMessageBox::Yes)->text(),
                       question.button(QMessageBox::No)->text()}
        .join(" | ")
        .toStdString();
}
// The words Qt shows while the program runs in English (1033).
const std::string EnglishQtWords = "Save As | &Save | Look in: | &Yes | &No";
// The same five words as Qt shows them once the program has switched to 2052.
const std::string ChineseQtWords = "另存为 | 保存(&S) | 查找范围： | 是(&Y) | 否(&N)";

// The whole program as main() starts it, in a temporary program folder with
// the shipped files, on the offscreen platform.
class StartedProgram {
public:
    // The shipped files are copied before any test writes options or lists, so the test's writes
    // go over the shipped copies.
    StartedProgram() { folder.CopyShippedFiles(); }
    ~StartedProgram()
    {
        // The window is destroyed first, then the program-wide tear-down runs, the reverse of the
        // order in Create.
        window.reset(); // frees the singletons
        ProgramTearDown();
    }

    void SetOption(const QString &section, const QString &key, const QString &value) const
    {
        // Option.ini lives in the files folder, next to the language file and PrinterList.txt.
        WriteIniValue(folder.FilesDir() + "Option.ini", section, key, value);
    }
    void WritePrinterList(const QByteArray &bytes) const { folder.WriteFile("files/PrinterList.txt", bytes); }
    QByteArray PrinterListBytes() const { return ReadWholeFile(folder.FilesDir() + "PrinterList.txt"); }

    // Tests that need to watch what happens between creation and the first show call Create and
    // show by hand.
    void Start(const QStringList &switches = {})
    {
        Create(switches);
        window->show();
    }
    // The set-up and the window's create handler, not yet its first show.
    void Create(const QStringList &switches)
    {
        // The first argument stands for the program name, as in argv, followed by switches such as
        // "-CN" or "-EN".
        const QStringList arguments = QStringList{"TarqUtilityLabel"} + switches;
        ProgramSetUp(arguments);
        window = std::make_unique<T_frmMain_Label>(arguments);
    }

    QString RowText(int row, int column) const
    {
        return window->lvPrinterList->topLevelItem(row)->text(column);
    }
    int SelectedRow() const
    {
        const QList<QTreeWidgetItem *> selected = window->lvPrinterList->selectedItems();
        // Returns -1 when nothing is selected. Otherwise it returns the index of the first
        // selected item.
        return selected.isEmpty() ? -1 : window->lvPrinterList->indexOfTopLevelItem(selected.first());
    }
    void ClickRow(int row) const
    {
        QTreeWidget *list = window->lvPrinterList;
        // Clicks the centre of the row in viewport coordinates, so selection goes through the
        // list's own mouse handling.
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    TempProgramFolder folder;
    std::unique_ptr<T_frmMain_Label> window;
};

// The text every captioned control shows, by object name.
QMap<QString, QString> shownCaptions(const T_frmMain_Label &window)
{
    QMap<QString, QString> texts;
    // Reads each captioned control by its widget kind. A missing control, or one of another kind,
    // records a marker text, so it shows up as a mismatch.
    for (const ControlCaption &caption : MainWindowCaptions()) {
        QWidget *control = window.findChild<QWidget *>(caption.Control);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            texts[caption.Control] = button->text();
        else if (auto *label = qobject_cast<QLabel *>(control))
            texts[caption.Control] = label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            texts[caption.Control] = group->title();
        else
            texts[caption.Control] = "<no such control>";
    }
    return texts;
}

QMap<QString, QString> expectedCaptions()
{
    // Built from the same caption table, so it says what each control should show in the current
    // language.
    QMap<QString, QString> texts;
    for (const ControlCaption &caption : MainWindowCaptions())
        texts[caption.Control] = caption.Text;
    return texts;
}

// Answers for the main window's dialogs, scripted by the test.
class ScriptedDialogs : public MainWindowDialogs {
public:
    ScriptedDialogs() { SetMainWindowDialogs(this); }
    ~ScriptedDialogs() override { SetMainWindowDialogs(nullptr); }
    // Records every request. Without a manage script it answers false, as if the dialog were
    // cancelled.
    bool ShowPrinterManage(QWidget *, const PrinterManageRequest &request) override
    {
        requests.append(request);
        return manage ? manage(request) : false;
    }
    bool ShowDiscovery(QWidget *) override
    {
        ++discoveries;
        // ChosenIp is set even when the answer is a cancel, so tests can check that the window
        // ignores it then.
        ChosenIp = discoveryChoice;
        return discoveryAccepted;
    }

    QList<PrinterManageRequest> requests;
    std::function<bool(const PrinterManageRequest &)> manage;
    int discoveries = 0;
    QString discoveryChoice;
    bool discoveryAccepted = true;
};
} // namespace

TEST(MainWindowStartUp, LanguageFromTheCommandLineAndTheFirstOfferedModelSelected)
{
    StartedProgram program;
    // The -CN switch makes the interface language 2052.
    program.Start({"-CN"});
    T_frmMain_Label &window = *program.window;

    EXPECT_EQ(AppPaths.UiLcid, "2052");
    // The title is the form caption, two spaces, then the version from the Global section.
    EXPECT_EQ(window.windowTitle(), shipped("2052", "FormMain_Label_Caption") + "  " +
                                        ReadIniString(languageFilePath(), "Global", "_Version"));
    EXPECT_EQ(window.btnAddPrinter->text(), shipped("2052", "FormMain_Label_btnAddPrinter"));
    EXPECT_EQ(window.lblPrinterList->text(), shipped("2052", "FormMain_Label_lblPrinterList"));
    EXPECT_EQ(window.sbtnSysPara->text(), shipped("2052", "Lang_All_00210073_11"));
    EXPECT_EQ(ErrorTitle(), shipped("2052", "_MSG_Title_Error"));
    EXPECT_EQ(window.Kept.DeletePrinterConfirm, shipped("2052", "FormMain_Label_MSGDeletePrinter"));
    // Qt's own dialog words follow the program's language too.
    EXPECT_EQ(qtDialogWords(), ChineseQtWords);

    // No printer list yet: one record of the first offered model on USB, selected.
    ASSERT_FALSE(AppPaths.PrinterModelList.isEmpty());
    const QString first = AppPaths.PrinterModelList.first();
    // With no list file, start-up writes one USB record of the first offered model, with empty
    // notes and version fields.
    EXPECT_EQ(program.PrinterListBytes(), (first + "|USB|USB||\r\n").toLatin1());
    ASSERT_EQ(window.lvPrinterList->topLevelItemCount(), 1);
    EXPECT_EQ(program.RowText(0, 0), first);
    EXPECT_EQ(program.RowText(0, 1), "USB");
    EXPECT_EQ(program.SelectedRow(), 0);
    EXPECT_EQ(CurrentPrinter.CurrentDisplayName, first);
    EXPECT_EQ(CurrentPrinter.CurrentPort, "USB");
    EXPECT_EQ(window.edtInfo_PrtName->text(), first);
    EXPECT_EQ(window.txtMap->text(), CurrentPrinter.SdkModelName);
    // No protocol has been read from a printer yet, so the field shows the initial value.
    EXPECT_EQ(window.txtProtocolType->text(), "TSPL,InitProtocolType");
    EXPECT_EQ(CurrentPrinter.LastPortResult, 0);
    // A single printer can't be deleted, so Delete starts disabled.
    EXPECT_FALSE(window.btnDeletePrinter->isEnabled());
    EXPECT_TRUE(window.txtMap->isReadOnly());

    // Start-up filled the lists the functions test.
    EXPECT_FALSE(ProtocolModelLists.Tspl.isEmpty());
    EXPECT_TRUE(ProtocolModelLists.Esc.contains(",Model-R301,"));
    // The lists are comma-delimited with a leading and trailing comma, so ",name," matches whole
    // model names only.
    EXPECT_TRUE(ParamSetList("Mib_ParameterSetting").endsWith(",Model-R301,Model-R302,Model-M601,Model-M602,"));
    EXPECT_EQ(LangString("Lang00010023"), shipped("2052", "Lang00010023"));
    // The function page is in front.
    EXPECT_TRUE(window.gpbFunction->isVisible());
    EXPECT_FALSE(window.sboxSysPara->isVisible());
    // The system-parameter button swaps the pages: the parameter box appears and the function
    // group hides.
    QTest::mouseClick(window.sbtnSysPara, Qt::LeftButton);
    EXPECT_TRUE(window.sboxSysPara->isVisible());
    EXPECT_FALSE(window.gpbFunction->isVisible());
    EXPECT_TRUE(window.sbtnSysPara->isChecked());
}

TEST(MainWindowStartUp, TheSavedToolLanguageOutranksTheCommandLine)
{
    StartedProgram program;
    // The Calvix edition offers languages, so the saved tool language in its per-user settings is
    // read at start.
    program.SetOption("Option", "OemCo", CalvixEdition);
    const QString settings = program.folder.AppDataDir() + "PL10006Cal/OcUserData/PrtConfig_SysPm.ini";
    QDir().mkpath(QFileInfo(settings).path());
    ASSERT_TRUE(WriteIniValue(settings, "SysPm", "ToolLang", "2052"));
    // The switch asks for English, but the saved 2052 is applied.
    program.Start({"-EN"});
    T_frmMain_Label &window = *program.window;

    EXPECT_EQ(AppPaths.UiLcid, "2052");
    // The edition's title is built from the edition name, a language text and a fixed version.
    EXPECT_EQ(window.windowTitle(), "Calvix " + shipped("2052", "Lang_All_00210171_11") + "  V1.0.0.8");
    EXPECT_EQ(window.btnQuit->text(), shipped("2052", "FormMain_Label_btnQuit"));
    EXPECT_EQ(window.cmbToolLang->currentText(), shipped("2052", "Lang_All_00210181_12"));
    EXPECT_EQ(window.txtLangID->text(), "2052");
    EXPECT_EQ(ConstLangVInstance->LangId, "2052");
    // The ANSI code page follows the chosen language.
    EXPECT_EQ(AnsiCodePage(), 936);
    // The edition shows the tool-language row.
    QTest::mouseClick(window.sbtnSysPara, Qt::LeftButton);
    EXPECT_TRUE(window.cmbToolLang->isVisible());
    EXPECT_TRUE(window.pnlSetOrOther->isVisible());
    // On this page the edition shows the language row and hides the map field.
    EXPECT_FALSE(window.txtMap->isVisible());
}

TEST(MainWindowStartUp, ASavedLanguageTheEditionDoesNotOfferIsNotApplied)
{
    StartedProgram program;
    program.SetOption("Option", "OemCo", CalvixEdition);
    const QString settings = program.folder.AppDataDir() + "PL10006Cal/OcUserData/PrtConfig_SysPm.ini";
    QDir().mkpath(QFileInfo(settings).path());
    // 1042 is not among the edition's languages, so the -EN switch's 1033 is used and the combo
    // shows no selection.
    ASSERT_TRUE(WriteIniValue(settings, "SysPm", "ToolLang", "1042"));
    program.Start({"-EN"});
    EXPECT_EQ(AppPaths.UiLcid, "1033");
    EXPECT_EQ(program.window->btnQuit->text(), shipped("1033", "FormMain_Label_btnQuit"));
    EXPECT_EQ(program.window->cmbToolLang->currentIndex(), -1);

    // Saving with no language chosen keeps the saved one.
    QTest::mouseClick(program.window->btnSetToolLangOrOther, Qt::LeftButton);
    EXPECT_EQ(ReadIniString(settings, "SysPm", "ToolLang"), "1042");
    EXPECT_EQ(AppPaths.UiLcid, "1033");
}

// On a fresh account even the per-user data folder (~/.local/share) is
// missing: the edition's folder is made with every folder above it. When it
// cannot be made, the one box at start-up has the title and the words of the
// program's language.
TEST(MainWindowStartUp, TheEditionsFolderIsMadeInAHomeThatHoldsNothing)
{
    const struct {
        const char *what;
        const char *languageSwitch;
        const char *language;
        // With a file in place of ~/.local, the folder can't be created.
        bool blocked; // a file stands where ~/.local belongs
    } cases[] = {
        {"empty home", "-CN", "2052", false},
        {"blocked, Chinese", "-CN", "2052", true},
        {"blocked, English", "-EN", "1033", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartedProgram program;
        program.SetOption("Option", "OemCo", CalvixEdition);
        QTemporaryDir home;
        // The per-user data folder is redirected into an empty temporary home, where not even
        // .local/share exists.
        ProgramLocations locations = CurrentLocations();
        locations.localAppDataDir = home.path() + "/.local/share/";
        SetCurrentLocations(locations);
        if (c.blocked) {
            QFile blocker(home.path() + "/.local");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        const QString settings = locations.localAppDataDir + "PL10006Cal/OcUserData/PrtConfig_SysPm.ini";
        // A blocked case expects exactly one box: the error title, then the not-writable message
        // and the settings path on the next line, in the switch's language. The empty home expects
        // none.
        const QStringList expected = c.blocked ? QStringList{shipped(c.language, "_MSG_Title_Error") + " | " +
                                                             shipped(c.language, "msgFileNotWritable") + "\n" +
                                                             settings}
                                               : QStringList{};
        ScriptedBoxResponder boxes;
        // One OK per expected box, which is none for the empty home.
        boxes.AnswerOk(expected.size());
        program.Start({c.languageSwitch});

        QStringList shown;
        for (const RecordedBox &box : boxes.Boxes())
            shown << box.title + " | " + box.text;
        EXPECT_EQ(shown.join("\n").toStdString(), expected.join("\n").toStdString());
        // On success the settings file holds an empty ToolLang key. In the blocked case nothing is
        // written and the read gives an empty result.
        EXPECT_EQ(ReadWholeFile(settings), c.blocked ? "" : "[SysPm]\r\nToolLang=\r\n");
    }
}

TEST(MainWindowLanguage, SwitchingReReadsEveryCaptionAndTheKeptTexts)
{
    StartedProgram program;
    program.SetOption("Option", "OemCo", CalvixEdition);
    program.Start({"-EN"});
    T_frmMain_Label &window = *program.window;
    const QMap<QString, QString> english = shownCaptions(window);
    EXPECT_EQ(english, expectedCaptions());
    const QString englishTitle = window.windowTitle();
    EXPECT_EQ(qtDialogWords(), EnglishQtWords);

    // Picking a language shows its id; nothing else changes until it is saved.
    const int chinese = window.cmbToolLang->findText(shipped("1033", "Lang_All_00210181_12"));
    ASSERT_GE(chinese, 0);
    window.cmbToolLang->setCurrentIndex(chinese);
    // The index is set by code, so the change handler is called directly, as a user's pick would
    // call it.
    window.cmbToolLangChange();
    EXPECT_EQ(window.txtLangID->text(), "2052");
    EXPECT_EQ(AppPaths.UiLcid, "1033");
    EXPECT_EQ(shownCaptions(window), english);

    // Only Set applies the picked language and saves it.
    QTest::mouseClick(window.btnSetToolLangOrOther, Qt::LeftButton);
    EXPECT_EQ(AppPaths.UiLcid, "2052");
    const QMap<QString, QString> switched = shownCaptions(window);
    EXPECT_EQ(switched, expectedCaptions());
    // Counts the captions that differ from English. At most 6 may stay the same, for example 30
    // captions need at least 24 changes.
    int changed = 0;
    for (auto it = switched.begin(); it != switched.end(); ++it)
        changed += it.value() != english.value(it.key()) ? 1 : 0;
    // Only the fixed words (MAP, VPIDS ...) and the empty group caption stay.
    EXPECT_GE(changed, switched.size() - 6);
    EXPECT_NE(window.windowTitle(), englishTitle);
    EXPECT_EQ(window.Kept.DeletePrinterConfirm, shipped("2052", "FormMain_Label_MSGDeletePrinter"));
    EXPECT_EQ(window.Kept.RestoreConfirm, shipped("2052", "FormMain_Label_MSGRestore"));
    EXPECT_EQ(window.Kept.FrontLearnDone, shipped("2052", "Lang_All_00210379_11"));
    EXPECT_EQ(MessageTitle(), shipped("2052", "_MSG_Title_Message"));
    EXPECT_EQ(LangString("Lang_All_00010002_11"), shipped("2052", "Lang_All_00010002_11"));
    EXPECT_EQ(ConstLangVInstance->ErrorTitleWord, shipped("2052", "_MSG_Title_Error"));
    EXPECT_EQ(AnsiCodePage(), 936);
    EXPECT_EQ(qtDialogWords(), ChineseQtWords);
    // The language list is in the new language, with the chosen one selected.
    EXPECT_EQ(window.cmbToolLang->currentText(), shipped("2052", "Lang_All_00210181_12"));
    EXPECT_EQ(TarqVarInstance->ReadSysPm("SysPm", "ToolLang"), "2052");

    // The read button takes the saved language back into the combo only.
    TarqVarInstance->WriteSysPm("SysPm", "ToolLang", "1033");
    QTest::mouseClick(window.btnGetToolLangOrOther, Qt::LeftButton);
    EXPECT_EQ(window.cmbToolLang->currentText(), shipped("2052", "Lang_All_00210181_11"));
    EXPECT_EQ(AppPaths.UiLcid, "2052");

    // Saved, English is back, Qt's own words too.
    QTest::mouseClick(window.btnSetToolLangOrOther, Qt::LeftButton);
    EXPECT_EQ(AppPaths.UiLcid, "1033");
    EXPECT_EQ(qtDialogWords(), EnglishQtWords);
}

TEST(MainWindowPrinterList, ShowsEveryLineAndDeleteKeepsMalformedLinesInPlace)
{
    StartedProgram program;
    // The file holds a blank line, a full five-field record, a line without separators, a
    // three-field record and a six-field record. Only the blank line gets no row.
    program.WritePrinterList("\r\n"
                             "Ral2|NET|NET,192.168.1.9|front desk|0\r\n"
                             "damaged line\r\n"
                             "Ral5|USB|USB\r\n"
                             "a|b|c|d|e|f\r\n");
    program.Start({"-EN"});
    T_frmMain_Label &window = *program.window;
    ASSERT_EQ(window.lvPrinterList->topLevelItemCount(), 4);
    EXPECT_EQ(program.RowText(0, 3), "front desk");
    EXPECT_EQ(program.RowText(1, 0), "damaged line");
    EXPECT_EQ(program.RowText(2, 3), "");
    // Fields after the fourth are joined back with "|" into the last column, so "e|f" shows as one
    // value.
    EXPECT_EQ(program.RowText(3, 4), "e|f");
    EXPECT_TRUE(window.btnDeletePrinter->isEnabled());

    // A click on an empty area keeps the printer selected.
    program.ClickRow(2);
    EXPECT_EQ(CurrentPrinter.CurrentDisplayName, "Ral5");
    QTest::mouseClick(window.lvPrinterList->viewport(), Qt::LeftButton, {},
                      QPoint(10, window.lvPrinterList->viewport()->height() - 5));
    EXPECT_EQ(program.SelectedRow(), 2);
    EXPECT_EQ(window.RememberedIndex, 2);

    ScriptedBoxResponder boxes;
    // A cancelled confirmation deletes nothing.
    boxes.AnswerCancel();
    QTest::mouseClick(window.btnDeletePrinter, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Question);
    EXPECT_EQ(boxes.Boxes()[0].text, shipped("1033", "FormMain_Label_MSGDeletePrinter"));
    EXPECT_EQ(window.lvPrinterList->topLevelItemCount(), 4);

    boxes.AnswerOk();
    QTest::mouseClick(window.btnDeletePrinter, Qt::LeftButton);
    // Only Ral5's line is removed. The blank and damaged lines stay where they were, and the
    // selection stays at index 2, which now holds "a".
    EXPECT_EQ(program.PrinterListBytes(), "\r\n"
                                          "Ral2|NET|NET,192.168.1.9|front desk|0\r\n"
                                          "damaged line\r\n"
                                          "a|b|c|d|e|f\r\n");
    EXPECT_EQ(program.SelectedRow(), 2);
    EXPECT_EQ(CurrentPrinter.CurrentDisplayName, "a");

    // Deleting the last row selects the new last one; one printer is never deleted.
    boxes.AnswerOk(2);
    QTest::mouseClick(window.btnDeletePrinter, Qt::LeftButton);
    EXPECT_EQ(program.SelectedRow(), 1);
    QTest::mouseClick(window.btnDeletePrinter, Qt::LeftButton);
    EXPECT_EQ(window.lvPrinterList->topLevelItemCount(), 1);
    EXPECT_FALSE(window.btnDeletePrinter->isEnabled());
    EXPECT_EQ(program.PrinterListBytes(), "\r\nRal2|NET|NET,192.168.1.9|front desk|0\r\n");
}

TEST(MainWindowPrinterList, AListThatCannotBeReadIsReportedAtStartAndNeverWritten)
{
    StartedProgram program;
    ScriptedDialogs dialogs;
    const QByteArray list = "Ral2|NET|NET,10.0.0.5|shop|1\r\nRal5|USB|USB||\r\n";
    program.WritePrinterList(list);
    const QString path = program.folder.FilesDir() + "PrinterList.txt";
    ScriptedBoxResponder boxes;
    // One OK is for the read error at start and one for Read IP.
    boxes.AnswerOk(2);
    {
        // While this guard lives, the list file can't be read. The window then shows no rows.
        UnreadableFile unreadable(path);
        program.Start({"-EN"});
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        // The message is the read-error text, ": " and the path, possibly followed by more detail.
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(shipped("1033", "_Err_PrinterListRead") + ": " + path))
            << boxes.Boxes()[0].text.toStdString();
        EXPECT_EQ(program.window->lvPrinterList->topLevelItemCount(), 0);

        // Read IP finds nothing to change either.
        dialogs.discoveryChoice = "10.0.0.99";
        // Read IP shows a second box instead of rewriting the list.
        program.window->btnIPMessageClick();
        EXPECT_EQ(boxes.Boxes().size(), 2);
    }
    // Once the file is readable again, its bytes are unchanged: the window never wrote it.
    EXPECT_EQ(program.PrinterListBytes(), list);
}

TEST(MainWindowPrinterList, AddModifyAndReadIpReloadAndSelect)
{
    StartedProgram program;
    ScriptedDialogs dialogs;
    program.WritePrinterList("Ral2|USB|USB||\r\n"
                             "broken\r\n"
                             "Ral5|NET|NET,10.0.0.5|shop|1\r\n");
    program.Start({"-EN"});
    T_frmMain_Label &window = *program.window;

    // The script acts as the dialog: it appends a COM record and reports OK, so the window must
    // reload the list from the file.
    dialogs.manage = [&](const PrinterManageRequest &) {
        QFile file(program.folder.FilesDir() + "PrinterList.txt");
        file.open(QIODevice::Append);
        file.write("Dov3|COM|COM1,BAUDRATE_9600||\r\n");
        return true;
    };
    QTest::mouseClick(window.btnAddPrinter, Qt::LeftButton);
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].DialogMode, PrinterManageRequest::Add);
    EXPECT_EQ(window.lvPrinterList->topLevelItemCount(), 4);
    // The broken line counts as a row, so the appended record is row 3.
    EXPECT_EQ(program.SelectedRow(), 3);
    EXPECT_EQ(CurrentPrinter.CurrentPort, "COM1,BAUDRATE_9600");
    // COM has port type code 2, as in the selection table below (NET 4, USB 1).
    EXPECT_EQ(TarqPrinter()->PortTypeCode, 2);

    program.ClickRow(2);
    // The modify dialog is cancelled. Only the request it received is checked.
    dialogs.manage = [](const PrinterManageRequest &) { return false; };
    QTest::mouseClick(window.btnModifyPrinter, Qt::LeftButton);
    ASSERT_EQ(dialogs.requests.size(), 2);
    const PrinterManageRequest &modify = dialogs.requests[1];
    EXPECT_EQ(modify.DialogMode, PrinterManageRequest::Modify);
    EXPECT_EQ(modify.RowIndex, 2);
    EXPECT_EQ(modify.ShownName, "Ral5");
    EXPECT_EQ(modify.PortType, "NET");
    // The request gets the port string without its "NET," prefix, and the notes and version fields
    // split out.
    EXPECT_EQ(modify.PortString, "10.0.0.5");
    EXPECT_EQ(modify.Notes, "shop");
    EXPECT_EQ(modify.ToolVersionId, "1");

    // Read IP replaces the port string of the selected line only.
    dialogs.discoveryChoice = "10.0.0.99";
    window.btnIPMessageClick();
    EXPECT_EQ(dialogs.discoveries, 1);
    EXPECT_EQ(program.PrinterListBytes(), "Ral2|USB|USB||\r\n"
                                          "broken\r\n"
                                          "Ral5|NET|NET,10.0.0.99|shop|1\r\n"
                                          "Dov3|COM|COM1,BAUDRATE_9600||\r\n");
    EXPECT_EQ(program.SelectedRow(), 2);
    EXPECT_EQ(CurrentPrinter.CurrentPort, "NET,10.0.0.99");

    // Cancelled, or OK without a choice: nothing changes.
    const QByteArray before = program.PrinterListBytes();
    // An accepted discovery with an empty choice, then a cancelled one with a choice: neither
    // writes the file.
    dialogs.discoveryChoice.clear();
    window.btnIPMessageClick();
    dialogs.discoveryChoice = "10.0.0.100";
    dialogs.discoveryAccepted = false;
    window.btnIPMessageClick();
    EXPECT_EQ(program.PrinterListBytes(), before);
}

TEST(MainWindowSelection, EachProtocolTypeGetsItsPortObjectAndTheTsplObjectIsMadeForKel5)
{
    StartedProgram program;
    FakeLinkLibrary tspl(LinkLanguage::Tspl);
    program.WritePrinterList("Ral2|NET|NET,127.0.0.1||\r\n"
                             "Orvy-Mowk2|COM|COM2,BAUDRATE_115200||\r\n"
                             "Model-R301|USB|USB||\r\n");
    program.Start({"-EN"});

    const struct {
        int row;
        int protocolType;
        const char *model;
        const char *port;
        int portTypeCode;
    } cases[] = {
        {0, 1, "Ral2", "NET,127.0.0.1", 4},
        {1, 3, "Orvy-Mowk2", "COM2,BAUDRATE_115200", 2},
        {2, 0, "Model-R301", "USB", 1},
    };
    for (const auto &row : cases) {
        const int creations = tspl.CallCount("PrinterCreator");
        // The port object's class follows the protocol type: 0 gives ESC, 3 gives CPCL, and any
        // other value gives TSPL/TSC.
        CurrentPrinter.CurrentProtocolType = row.protocolType; // as the last protocol read left it
        program.ClickRow(row.row);
        EXPECT_EQ(tspl.CallCount("PrinterCreator"), creations + 1) << row.model;
        // Every selection creates one printer through the TSPL link library, always for Kel5,
        // whatever the row's model.
        EXPECT_TRUE(tspl.Calls().last().startsWith("PrinterCreator(Kel5")) << tspl.Calls().last().toStdString();

        TDevNewPrt *port = TarqPrinter();
        ASSERT_NE(port, nullptr);
        TDevBasePrt *object = port->PortObject();
        switch (row.protocolType) {
        case 0: EXPECT_NE(dynamic_cast<TDevBaseEscPrt *>(object), nullptr); break;
        case 3: EXPECT_NE(dynamic_cast<TDevBaseCpclPrt *>(object), nullptr); break;
        default: EXPECT_NE(dynamic_cast<TDevBaseTsplTscPrt *>(object), nullptr); break;
        }
        EXPECT_EQ(object->BaseModel, row.model);
        EXPECT_EQ(object->SdkModelName, CurrentPrinter.SdkModelName);
        EXPECT_EQ(object->Handle, GetPrinterHandle());
        EXPECT_EQ(port->PortString, row.port);
        EXPECT_EQ(port->PortTypeCode, row.portTypeCode);
        EXPECT_EQ(CurrentPrinter.CurrentDisplayName, row.model);
        EXPECT_EQ(program.window->edtPrtBasName->text(), CurrentPrinter.CurrentModel);
    }
    // The handle kept is the last one the library issued.
    EXPECT_EQ(TsplPrinterHandle, tspl.NextHandle - 1);

    // A failed creation is shown and the selection goes on.
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();
    // The next creation returns 3. The error box ends its text with ":3", LastPortResult keeps 3,
    // and the selection still takes row 0.
    tspl.QueueResult("PrinterCreator", 3);
    program.ClickRow(0);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.Boxes()[0].title, shipped("1033", "_MSG_Title_Error"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(shipped("1033", "_Err_CreatePrinter") + ":3"));
    EXPECT_EQ(CurrentPrinter.LastPortResult, 3);
    EXPECT_EQ(CurrentPrinter.CurrentDisplayName, "Ral2");
    EXPECT_EQ(TarqPrinter()->PortString, "NET,127.0.0.1");
}

TEST(MainWindowSelection, ConnectionTestTalksToThePrinterOnItsPort)
{
    StartedProgram program;
    emulator::PrinterEmulator printer;
    // Port 0 lets the system choose a free port. The chosen port is written to NetPort so the
    // program connects there.
    const int port = printer.ListenTcp("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    program.SetOption("PrinterLink", "NetPort", QString::number(port));
    program.WritePrinterList("Ral2|NET|NET,127.0.0.1|emulator|\r\n");
    program.Start({"-EN"});

    ScriptedBoxResponder boxes;
    // One OK for each of the two connection tests.
    boxes.AnswerOk(2);
    QTest::mouseClick(program.window->btnConnectTest, Qt::LeftButton);
    EXPECT_TRUE(printer.WaitForConnections(1, 2000));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
    EXPECT_EQ(boxes.Boxes()[0].text, shipped("1033", "_ConnectOK"));

    // With connections refused, opening the port fails, and the error box carries code 3.
    printer.RefuseConnections(true);
    QTest::mouseClick(program.window->btnConnectTest, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes()[1].kind, BoxKind::Error);
    EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(shipped("1033", "_Err_OpenPort") + ":3"))
        << boxes.Boxes()[1].text.toStdString();
}

TEST(MainWindowTexts, EveryKeyTheWindowReadsHasEnglishAndChineseTexts)
{
    // Covers every key the window reads, in both the 1033 and the 2052 sections.
    for (const char *section : {"1033", "2052"})
        for (const QString &key : MainWindowLanguageKeys())
            EXPECT_FALSE(shipped(section, key).isEmpty()) << section << " " << key.toStdString();
}

TEST(MainWindowStartUp, DeveloperModeOverridesTheLanguageSwitch)
{
    StartedProgram program;
    // A marker file in the folder next to the program folder turns on developer mode, which asks
    // its questions at start.
    program.folder.WriteFile("../marker/" + QString(DeveloperMarkerName), "");
    ScriptedBoxResponder boxes;
    boxes.AnswerOk();     // enter developer mode
    boxes.AnswerCancel(); // not the factory mode
    boxes.AnswerOk(2);    // the offered models, the two-command-set note
    program.Start({"-CN"});
    ASSERT_EQ(boxes.Boxes().size(), 4);
    EXPECT_TRUE(boxes.Boxes()[2].text.startsWith("Test_PrtList____x:"));
    EXPECT_TRUE(boxes.Boxes()[3].text.startsWith("Test:"));
    // 1028 instead of -CN; the language file does not offer it, so its default.
    EXPECT_EQ(AppPaths.UiLcid, "1033");
    EXPECT_EQ(program.window->btnQuit->text(), shipped("1033", "FormMain_Label_btnQuit"));
    EXPECT_TRUE(program.window->btnMore->isVisible());
    // In developer mode the VPID field shows only its label.
    EXPECT_EQ(program.window->edtInfo_PrtVpid->text(), "VPID:");
}

TEST(MainWindowStartUp, TheOptionalLibrariesAreCalledInOrderAtCreateShowAndExit)
{
    StartedProgram program;
    // Installs the two optional libraries under the file names the program loads.
    program.folder.InstallLibrary(FAKE_LUMESK_PATH, "Lumesk.so");
    program.folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
    // The map renames Sak3X to Sak3, and the link check after show uses that mapped name.
    program.folder.WriteFile("files/PrinterMap.ini", "[Map]\r\nRal5BT=Ral5\r\nSak3X=Sak3\r\n");
    program.WritePrinterList("Ral2|NET|NET,127.0.0.1||\r\n");
    program.SetOption("Option", "OemCo", CalvixEdition); // offers languages: one is applied at start
    // Both fakes append every call to one file, which also outlives them.
    const QString events = program.folder.ProgramDir() + "library-events.txt";
    // The environment variable tells both libraries which file to append their calls to.
    qputenv("FAKE_LIBRARY_EVENTS", QFile::encodeName(events));
    // Reading and deleting the log lets each phase, create, show and destroy, be compared on its
    // own.
    auto takeEvents = [&events] {
        const QString text = QString::fromUtf8(ReadWholeFile(events));
        QFile::remove(events);
        return text;
    };
    // The fake command library replaces every model name it is given.
    const QString languageStrings = QString("LangReadIni(1033);").repeated(LanguageStringKeyCount);
    const QString shown =
        "LangSetLanguageID(1033);LangSetLanguageFN_FullName(" + program.folder.FilesDir() +
        "UtilityForLabelLanguage.ini);" + languageStrings +
        "Cmds_SetIsDebug(0);Cmds_SetBaseDbgPath(x/x\\x);Cmds_SetLogFile(x/x\\x);Cmds_SetToolType(Label);"
        "Cmds_SetOemCo(Label_Calvix);Cmds_TrySetAppToReady();Cmds_GetAppIsReady();"
        // The first printer is selected.
        "Cmds_TransformPrtName(Ral2);Cmds_SetPrinterDefName(Ral2);Cmds_SetPrinterBasName(renamed-Ral2);"
        "Cmds_DoAfterInitPara_SetPermission();Cmds_TransformPrtMapModel(renamed-Ral2);"
        "Cmds_GetPermissionByNo(0302000001);Cmds_GetPermissionByNo(0121000001);Cmds_GetPermissionByNo(0121000050);"
        "Cmds_GetPermissionByNo(0121000052);Cmds_GetPermissionByNo(0123000053);Cmds_GetPermissionByNo(0125000001);"
        "Cmds_GetPermissionByNo(0135000001);Cmds_GetPermissionByNo(0135000052);Cmds_GetPermissionByNo(0140000001);"
        "Cmds_GetPermissionByNo(0142020002);Cmds_GetPermissionByNo(0142030002);Cmds_GetPermissionByNo(0142031002);"
        "Cmds_GetPermissionByNo(0142031006);Cmds_GetPermissionByNo(0301000001);Cmds_GetPermissionByNo(0304000001);"
        "Cmds_GetPermissionByNo(9902010002);"
        // The tool language is applied, then the link is checked with the mapped name.
        "LangSetLanguageID(1033);" + languageStrings + "Cmds_TransformPrtMapModel(Sak3);";

    // Creating the window only initialises the two libraries. Everything else waits for the first
    // show.
    program.Create({"-EN"});
    EXPECT_EQ(takeEvents(), "LangInit();CmdsInit();");
    program.window->show();
    EXPECT_EQ(takeEvents(), shown);
    EXPECT_EQ(program.window->edtPrtBasName->text(), "renamed-Ral2");
    // Destroying the window uninitialises and unloads each library, the language library first.
    program.window.reset();
    EXPECT_EQ(takeEvents(), "LangUnInit();Lumesk unloaded;CmdsUnInit();Cordask unloaded;");
    // Removes the variable so later tests don't log their calls.
    qunsetenv("FAKE_LIBRARY_EVENTS");
}

TEST(MainWindowStartUp, ALinkThatRejectsTheCheckedModelIsToldAndStartUpGoesOn)
{
    const struct {
        // The result of the second creation, the one the link check makes for the mapped model.
        int createResult; // of the check's printer object
        QStringList boxes;
    } cases[] = {
        {3, {"TSPL ERR(CRT ERR)(ERRNO:20200628_101601)"}},
        {0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.createResult);
        StartedProgram program;
        program.folder.InstallLibrary(FAKE_CORDASK_PATH, "Cordask.so");
        program.folder.WriteFile("files/PrinterMap.ini", "[Map]\r\nSak3X=Sak3\r\n");
        program.WritePrinterList("Ral2|NET|NET,127.0.0.1||\r\n");
        FakeLinkLibrary tspl(LinkLanguage::Tspl);
        // The first queued result serves the selection of row 0, the second the check with the
        // mapped model.
        tspl.QueueResult("PrinterCreator", 0); // the first printer's selection
        tspl.QueueResult("PrinterCreator", c.createResult);
        ScriptedBoxResponder boxes;
        // A failed check expects one box with the link's error text. A successful one expects
        // none.
        boxes.AnswerOk(c.boxes.size());

        program.Start({"-EN"});

        EXPECT_EQ(tspl.Calls().filter("PrinterCreator"),
                  QStringList({"PrinterCreator(Kel5)", "PrinterCreator(map-Sak3)"}));
        QStringList shown;
        for (const RecordedBox &box : boxes.Boxes()) {
            EXPECT_EQ(box.kind, BoxKind::Information);
            EXPECT_EQ(box.title, shipped("1033", "_MSG_Title_Message"));
            shown << box.text;
        }
        EXPECT_EQ(shown, c.boxes);
        // Start-up went on: the window stands with its printer selected.
        EXPECT_TRUE(program.window->isVisible());
        EXPECT_EQ(program.SelectedRow(), 0);
        EXPECT_EQ(CurrentPrinter.CurrentDisplayName, "Ral2");
    }
}
