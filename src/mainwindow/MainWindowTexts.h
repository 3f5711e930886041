#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words of the main window, without widgets: its title, the caption of
// each control by its object name, the texts it keeps for its functions, and
// the [ParameterSet] model lists loaded with them. All come from the
// language file (section UiLcid) or from LangStrings.

// The title by the running edition's caption mode, with the edition's own
// version or the language file's [Global] _Version.
QString MainWindowTitle();

struct ControlCaption {
    QString Control; // object name
    QString Text;
};
// Every control caption in the order they are set. Where a LangStrings text
// is empty and the language file has the window's own key, that text is
// used and stored in the LangStrings slot too.
QList<ControlCaption> MainWindowCaptions();

// Texts the main window keeps for its functions.
struct MainWindowKeptTexts {
    QString PrinterListTitle;    // FormMain_Label_lblPrinterList
    QString DeletePrinterConfirm; // FormMain_Label_MSGDeletePrinter
    QString RestoreConfirm;      // FormMain_Label_MSGRestore
    QString PrintTextTsplErrTip; // lblPrinterTextTSPLErrTip
    QString PrintTextCpclErrTip; // lblPrinterTextCPCLErrTip
    QString ContinueLearnTip;    // _continueLearnTip
    QString DfuBinCaption;       // Lang00010024
    QString NoProtocolAnswer;    // FormMain_Label_MSGNoProtocolAnswer
    QString FrontLearnDone;      // LangStrings Lang_All_00210379_11, set with the common texts
};
// Every kept text but FrontLearnDone.
MainWindowKeptTexts LoadMainWindowKeptTexts();

// The texts of Lang00010001 ... Lang00010025 and the two learn tips, read
// into their LangStrings slots.
void LoadMainWindowLangStrings();

// Each [ParameterSet] list of the model-type file the program tests, with the
// compiled-in models of its key appended, into ParamSetList.
void LoadParamSetLists();
// The keys LoadParamSetLists fills, in order.
QStringList ParamSetListKeys();

// Every key the main window and its discovery dialog read from the language
// file (not LangStrings), for checking that a language has them all.
QStringList MainWindowLanguageKeys();
