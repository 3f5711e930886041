/*
 * Tests the process-wide singletons: the constant table, the language words object, the global
 * object with its log and boxes, the form message box and the mobile feature lists. Most tests
 * write the ini files they need into a temporary program folder before creating a singleton, and
 * free it at the end so the next test starts with none. A scripted box responder records each box
 * instead of showing it, answering OK as many times as it is told.
 */
#include "AppPaths.h"
#include "AppStartUp.h"
#include "ConstLangVar.h"
#include "ConstVar.h"
#include "FormMsgBox.h"
#include "GlobalFtnVarMobile.h"
#include "GlobalVar.h"
#include "HiddenModes.h"
#include "ScriptedBoxResponder.h"
#include "TempProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Three languages are listed with 1033 as the default. Section 1033 has the most words, 2052 has
// no _Cancel, and 1034 has only the open-port word.
const QByteArray LabelLanguageFile = "[LanguageCollect]\r\n"
                                     "List=2052,1033,1034\r\n"
                                     "DefaultLanguageID=1033\r\n"
                                     "DefaultLanguageName=English\r\n"
                                     "[2052]\r\n_Err_OpenPort=CN open\r\n_OK=CN ok\r\n"
                                     "[1033]\r\n_Err_OpenPort=EN open\r\n_OK=OK\r\n_Cancel=Cancel\r\n"
                                     "_MSG_Title_Message=Message\r\n_MSG_Title_Error=Error\r\n"
                                     "Lang_Word_ProtocolT_ESC=ESC\r\n"
                                     "[1034]\r\n_Err_OpenPort=ES open\r\n";

// Makes the language singleton for the given arguments and system locale.
TConstLangV makeConstLangV(const QStringList &arguments, const QLocale &system)
{
    // The locale is the default only while the object is built. Afterwards the default is set to
    // US English, not to whatever it was before.
    QLocale::setDefault(system);
    TConstLangV words(arguments);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return words;
}
} // namespace

TEST(Singletons, ConstVarIsMadeOnceAndHoldsItsDefaults)
{
    CreateConstVar();
    TConstVar *first = ConstVarInstance;
    // A second create keeps the existing instance, so the pointer does not change.
    CreateConstVar();
    EXPECT_EQ(ConstVarInstance, first);
    // Each pair is a position and the default value expected there.
    const std::pair<int, int> cases[] = {{1, 1},  {3, 0},  {5, 2},  {10, 1}, {11, 0}, {12, 1},
                                         {14, 0}, {15, 1}, {19, 1}, {22, 2}, {0, 0},  {23, 0}};
    for (const auto &[position, value] : cases)
        EXPECT_EQ(ConstVarInstance->Value(position), value) << position;
    FreeConstVar();
    EXPECT_EQ(ConstVarInstance, nullptr);
}

TEST(Singletons, ConstLangVChoosesItsLanguageFromSwitchSystemAndFileList)
{
    TempProgramFolder folder;
    folder.WriteFile("files/UtilityForLabelLanguage.ini", LabelLanguageFile);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        QStringList arguments;
        QLocale system;
        QString langId;
        QString openPortWord;
    };
    // Each case gives the arguments, the system locale, the expected language id and the open-port
    // word from that id's section. For example, "-CN" as the first argument picks 2052. With no
    // switch, an Argentine Spanish locale maps to 1034, which the file lists. Japanese is not in
    // List, so the file's DefaultLanguageID 1033 is used.
    const Case cases[] = {
        {{"program", "-CN"}, english, "2052", "CN open"},
        {{"program"}, english, "1033", "EN open"},
        {{"program", "-KR"}, english, "1033", "EN open"},                     // -KR is the window's alone
        {{"program", "x", "-CN"}, english, "1033", "EN open"},                // only the first argument counts
        {{"program"}, QLocale(QLocale::Spanish, QLocale::Argentina), "1034", "ES open"}, // 11274
        {{"program"}, QLocale(QLocale::Japanese, QLocale::Japan), "1033", "EN open"},    // not listed
        {{"program", "-RU"}, english, "1033", "EN open"},                     // listed nowhere
    };
    for (const Case &c : cases) {
        const TConstLangV words = makeConstLangV(c.arguments, c.system);
        EXPECT_EQ(words.LangId, c.langId) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(words.OpenPortErrorWord, c.openPortWord) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(words.LanguageFileName, "UtilityForLabelLanguage.ini");
        EXPECT_EQ(words.FilesDir, folder.FilesDir());
    }
    const TConstLangV japanese = makeConstLangV({"program"}, QLocale(QLocale::Japanese, QLocale::Japan));
    // The language name also falls back to the file's default name when the locale's language is
    // not listed.
    EXPECT_EQ(japanese.LanguageName, "English"); // the file's default language name
}

TEST(Singletons, ConstLangVStepsRunOnceAndReloadWordsFollowsLangId)
{
    TempProgramFolder folder;
    folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=Mobile\r\n");
    folder.WriteFile("files/UtilityForMobileLanguage.ini", LabelLanguageFile);
    // ToolType=Mobile in the option file makes the object choose the mobile language file name.
    CreateConstLangV({"program", "-EN"});
    TConstLangV &words = *ConstLangVInstance;
    EXPECT_EQ(words.LanguageFileName, "UtilityForMobileLanguage.ini");
    EXPECT_EQ(words.MessageTitleWord, "Message");
    EXPECT_EQ(words.ProtocolEscWord, "ESC");

    // LangId is set by hand, and calling DetectLanguage and ChooseLanguageFile again leaves it at
    // 2052. This shows those steps run only once per object; ReloadWords then takes its words from
    // the 2052 section.
    words.LangId = "2052";
    words.DetectLanguage();
    words.ChooseLanguageFile();
    EXPECT_EQ(words.LangId, "2052");
    words.ReloadWords();
    EXPECT_EQ(words.OkWord, "CN ok");
    // Section 2052 has no _Cancel, and the word does not fall back to English.
    EXPECT_TRUE(words.CancelWord.isEmpty()); // missing key: empty word
    EXPECT_EQ(words.ReadWord("_Err_OpenPort"), "CN open");
    FreeConstLangV();
    EXPECT_EQ(ConstLangVInstance, nullptr);
}

TEST(Singletons, GlobalVarLogsOnlyWithTheDeveloperMarker)
{
    TempProgramFolder folder;
    {
        // Without the developer marker LogSwitch is off, and AppendLog writes nothing into the
        // marker folder.
        TGlobalVar quiet;
        EXPECT_FALSE(quiet.LogSwitch);
        EXPECT_EQ(quiet.LogBaseDir, "x/x\\x");
        quiet.AppendLog("nothing");
        EXPECT_TRUE(QDir(folder.MarkerDir()).isEmpty());
    }
    // Writing the marker file before creating the singleton turns logging on.
    folder.WriteFile("../marker/" + QString(DeveloperMarkerName), "");
    CreateGlobalVar();
    GlobalVarInstance->AppendLog("entry");
    const QString file = folder.MarkerDir() + "Base_Mobile_20191114_181001/Log/DebugLog/logfile" +
                         QDate::currentDate().toString("yyyyMMdd") + ".log";
    // Splitting on '\n' gives four pieces: a bare time stamp, a stamped run-time line, the entry,
    // and the empty piece after the final newline.
    const QStringList lines = QString::fromUtf8(ReadWholeFile(file)).split('\n');
    ASSERT_EQ(lines.size(), 4) << file.toStdString();
    const QString stamp = "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}:";
    EXPECT_TRUE(QRegularExpression(stamp + "$").match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(QRegularExpression(stamp + QString::fromUtf8("运行时间:") +
                                   "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$")
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(":entry"));
    const auto permissions = QFileInfo(folder.MarkerDir() + "Base_Mobile_20191114_181001").permissions();
    // The log folder must not be readable by group or others.
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    FreeGlobalVar();
    EXPECT_EQ(GlobalVarInstance, nullptr);
}

TEST(Singletons, GlobalVarBoxesGoThroughTheBoxSeamOrTheInstalledForm)
{
    TempProgramFolder folder;
    folder.WriteFile("files/UtilityForLabelLanguage.ini", LabelLanguageFile);
    CreateConstLangV({"program", "-EN"});
    TGlobalVar global;
    ScriptedBoxResponder boxes;
    // Two OK answers are queued, one for each box the test raises.
    boxes.AnswerOk(2);
    global.InfoBox("saved");
    TGlobalVar::ShowFormMsgBox("form text");
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Information);
    // InfoBox passes no title. ShowFormMsgBox, with no shower installed, raises a box titled with
    // the language's message-title word, which is "Message" in the 1033 section.
    EXPECT_TRUE(boxes.Boxes()[0].title.isEmpty());
    EXPECT_EQ(boxes.Boxes()[0].text, "saved");
    EXPECT_EQ(boxes.Boxes()[1].title, "Message");
    EXPECT_EQ(boxes.Boxes()[1].text, "form text");

    QString shown;
    // An installed shower takes ShowFormMsgBox's text instead of a box. Resetting it to nullptr
    // afterwards brings back the box path for later tests.
    SetFormMsgBoxShower([&](const QString &text) { shown = text; });
    TGlobalVar::ShowFormMsgBox("to the form");
    EXPECT_EQ(shown, "to the form");
    SetFormMsgBoxShower(nullptr);
    FreeConstLangV();
}

TEST(Singletons, FormMsgBoxKeepsItsButtonsCentredAtAnyWidth)
{
    TempProgramFolder folder;
    folder.WriteFile("files/UtilityForLabelLanguage.ini", LabelLanguageFile);
    CreateConstLangV({"program", "-EN"});
    TfrmFormMsgBox form;
    EXPECT_EQ(form.windowTitle(), "Message");
    EXPECT_EQ(form.btnOk->text(), "OK");
    EXPECT_EQ(form.btnCancel->text(), "Cancel");
    EXPECT_TRUE(form.mmoInfo->isReadOnly());
    // Odd and even widths check how the integer halving rounds.
    for (int width : {300, 421, 640, 1000}) {
        form.resize(width, 240);
        form.show();
        const int okLeft = form.btnOk->x();
        const int cancelLeft = form.btnCancel->x();
        // The buttons keep a 64-pixel gap, and OK starts at half of what remains. With a width of
        // 300 and 80-pixel buttons, OK would start at (300 - 160 - 64) / 2 = 38.
        EXPECT_EQ(cancelLeft - (okLeft + form.btnOk->width()), 64) << width;
        EXPECT_EQ(okLeft, (form.width() - 2 * form.btnOk->width() - 64) / 2) << width;
        // When the remainder is odd, integer division puts the extra pixel on the right, so the
        // two margins may differ by one.
        EXPECT_LE(std::abs(okLeft - (form.width() - (cancelLeft + form.btnCancel->width()))), 1) << width;
    }
    FreeConstLangV();
}

TEST(Singletons, MobileFeatureListsComeFromTheModelTypeFile)
{
    TempProgramFolder folder;
    folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=Mobile\r\nOemCo=\r\n");
    // Every value is a comma-framed list; WifiSet_0 and ProtocolTypeGet_0 are left out of the file
    // on purpose.
    folder.WriteFile("files/PrinterTypeList_Label.ini",
                     "[ParameterSet]\r\nNIsbtnPrintText=,P1,P2,\r\nIsbtnSetArabic=,A1,\r\n"
                     "IsbtnDownloadImages=,I1,\r\nDruf2_ParameterSetting=,D2,\r\nDruf3_ParameterSetting=,D3,\r\n");
    InitAppPaths();
    TFTNVar lists;
    lists.LoadMobileFeatureLists();
    EXPECT_EQ(lists.NIsbtnPrintText, ",P1,P2,");
    EXPECT_EQ(lists.IsbtnSetArabic, ",A1,");
    EXPECT_EQ(lists.IsbtnDownloadImages, ",I1,");
    EXPECT_EQ(lists.Druf2_ParameterSetting, ",D2,");
    EXPECT_EQ(lists.Druf3_ParameterSetting, ",D3,");
    // A comma-framed list of five models has six commas.
    EXPECT_EQ(lists.CompiledModels.count(','), 6); // five models
    EXPECT_EQ(lists.SingleModels.size(), 6);
    // A key missing from the file gives a lone comma, which is an empty framed list.
    EXPECT_EQ(lists.WifiSet_0, ",");
    EXPECT_EQ(lists.ProtocolTypeGet_0, ",");
}

TEST(Singletons, TheFoskEditionReportsEachListThatDiffersFromWhatItExpects)
{
    TempProgramFolder folder;
    folder.WriteFile("files/Option.ini", "[Option]\r\nToolType=Mobile\r\nOemCo=Mobile_FOSK\r\n");
    folder.WriteFile("files/PrinterTypeList_Label.ini",
                     "[ParameterSet]\r\nNIsbtnPrintText=,P1,\r\nIsbtnSetArabic=,A1,\r\n"
                     "IsbtnDownloadImages=,I1,\r\nDruf3_ParameterSetting=,D3,\r\n");
    InitAppPaths();
    ScriptedBoxResponder boxes;
    boxes.AnswerOk(4);
    TFTNVar lists;
    lists.LoadMobileFeatureLists();
    // Sixteen commas frame fifteen models, so the edition's own list is used and not the file's
    // ",P1,".
    EXPECT_EQ(lists.NIsbtnPrintText.count(','), 16); // the edition's fifteen models
    // Each list that differs from what the edition expects is reported in its own box, in the
    // order below, and each box is answered with one of the four queued OKs.
    ASSERT_EQ(boxes.Boxes().size(), 4);
    const char *const expected[] = {"配置信息不一致:设置阿拉伯字符变形(ERRNO:20191101_102601)",
                                    "配置信息不一致:图片下载(ERRNO:20191101_102602)",
                                    "配置信息不一致:参数设置(ERRNO:20191101_103801)",
                                    "配置信息不一致:参数设置(ERRNO:20191101_104401)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes.Boxes()[i].text, QString::fromUtf8(expected[i]));
}
