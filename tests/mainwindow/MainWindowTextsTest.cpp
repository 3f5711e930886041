/*
 * Collects every text key used by the main window's function buttons, the printer-manage dialog
 * and the link results, and expects each key to have a non-empty value in both the English (1033)
 * and Chinese (2052) sections of the shipped language file.
 */
#include "IniFile.h"
#include "LinkResultTexts.h"
#include "MainFunctions.h"
#include "PrinterManageDialog.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MainWindowLanguageFile, EnglishAndChineseHoldTheKeysOfTheFunctionsAndTheDialog)
{
    QStringList keys;
    for (const char *key : MainFunctionTextKeys)
        keys << key;
    for (const char *key : T_frmPrinterManage_Label::TextKeys)
        keys << key;
    keys << LinkResultTextKeys();
    const QString path = QString(TARQ_SHIPPED_FILES_DIR) + "/UtilityForLabelLanguage.ini";
    for (const char *section : {"1033", "2052"})
        for (const QString &key : keys)
            EXPECT_FALSE(ReadIniString(path, section, key).isEmpty()) << section << " " << key.toStdString();
}
