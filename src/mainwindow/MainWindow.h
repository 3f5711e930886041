#pragma once

#include "FunctionGating.h"
#include "FunctionPreCheck.h"
#include "MainWindowTexts.h"
#include "PrinterListFile.h"
#include "PrtParaRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;

// The main window: the printer list with its maintenance buttons, the
// function page and the system page. It is made after the program set-up
// (ProgramSetUp); its first show loads the edition, the texts and the printer
// list and selects a printer; it frees the shared singletons when it goes.
class T_frmMain_Label : public QWidget {
public:
    // arguments as given to the program, the program path first.
    explicit T_frmMain_Label(const QStringList &arguments, QWidget *parent = nullptr);
    ~T_frmMain_Label() override;

    // Printer list.
    void LoadPrinterList();
    void SelectPrinter();
    void btnAddPrinterClick();
    void btnModifyPrinterClick();
    void btnDeletePrinterClick();
    void btnIPMessageClick();
    void btnConnectTestClick();

    // Texts and the language.
    void LoadCommonTexts();
    void BuildInfoRows();
    void StackInfoRows();
    void LoadCaptionsAndLists();
    void ApplyToolLanguage();
    void cmbToolLangChange();
    void btnSetToolLangOrOtherClick();
    void btnGetToolLangOrOtherClick();

    void sbtnFunctionClick();
    void sbtnSysParaClick();

    // Functions: the buttons the selected model gets, laid out in the grid,
    // and the pre-check most functions run first.
    void GateFunctionButtons();
    void LayoutWindow(int gridCount);
    PreCheckResult CheckBeforeFunction();
    // What the window lends its functions: the pre-check, the protocol-type
    // field and itself as the dialogs' parent.
    FunctionHooks Hooks();
    QPushButton *FunctionButtonWidget(FunctionButton button) const;
    void mitemGetPrtBasNameClick();

    // Window state.
    int RememberedIndex = 0;
    int ListLoading = 0; // -1 while the first show loads the list
    QStringList ToolLangList; // "<language id>=<language name>"
    TObj_Ult_PrtParaManage InfoRows;
    QList<QToolButton *> PageButtons;
    MainWindowKeptTexts Kept;
    QString ShownModelName;
    // The records of the list's rows, in row order.
    QList<PrinterListRecord> Records;

    // Printer list.
    QLabel *lblPrinterList;
    QTreeWidget *lvPrinterList;
    QPushButton *btnAddPrinter;
    QPushButton *btnModifyPrinter;
    QPushButton *btnDeletePrinter;
    QPushButton *btnConnectTest;

    // Page switch and function page.
    QFrame *scrollboxA;
    QToolButton *sbtnFunction;
    QToolButton *sbtnSysPara;
    QGroupBox *gpbFunction;
    QPushButton *btnPrinterInformation, *btnPrintText, *btnPrintConfigInfo, *btnStartLearn, *btnParameterSetting,
        *btnFactorySetting, *btnModelTest, *Button1, *Button2, *Button3, *Button4, *btnCommandTest, *btnScanTest,
        *btnFrontLearn, *btnAdvancedSettings, *btnRfidSet, *btnIPMessage, *btnNoPaperLightLearn,
        *btnHavePaperLightLearn, *btnContinueLenrn, *btnWifiFirewateDownload;
    QPushButton *btnDFU, *btnDFU2, *btnFWAllUpdate, *btnLabelSensorPrintImage, *btnQuit, *btnMore;
    QMenu *PMenuMore;
    QMenu *mitemTest;
    QAction *mitemGetPrtBasName;

    // System page.
    QScrollArea *sboxSysPara;
    QPlainTextEdit *mmoInfo;
    QLineEdit *edtInfo_PrtName, *edtInfo_PrtVpid;
    QLabel *txtlbl_ToolLang;
    QComboBox *cmbToolLang;
    QLabel *txtlbl_LangID;
    QLineEdit *txtLangID;
    QLabel *txtlbl_Map;
    QLineEdit *txtMap;
    QLabel *txtlbl_ProtocolType;
    QLineEdit *txtProtocolType;
    QPushButton *btnGetProtocolType;
    QLabel *txtlbl_PrtBasName;
    QLineEdit *edtPrtBasName;
    QPushButton *btnVpidMg;
    QLabel *txtLbl_PrtVpidS;
    QLineEdit *txtPrtVpidS;
    QLabel *txtLbl_PrtVpidTemp;
    QLineEdit *txtPrtVpidTemp;
    QFrame *pnlSetOrOther;
    QPushButton *btnSetToolLangOrOther, *btnGetToolLangOrOther;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPrinterListArea();
    void buildFunctionPage();
    void buildSystemPage();
    void connectHandlers();
    QPushButton *makeButton(QWidget *parent, const char *name);

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void loadProtocolModelLists();
    void tellCommandLibraryStartUp();
    void applySavedToolLanguage();
    void refillToolLangList();
    void fillPrinterRows();
    void selectRow(int index);
    int selectedRow() const;
    void updateDeleteButton();
    void showPage(QWidget *page, QToolButton *button);
    void fitToTexts();
    int fitSystemPage();
    bool savePrinterList(const QList<PrinterListRecord> &records, PrinterListLayout layout);

    QStringList arguments_;
    bool shown_ = false;
};
