#pragma once

#include "CommandConsole.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

// The raw command console: five pages of printer commands, typed as text or
// as hex bytes, sent once or in a loop over the TSPL link of its own "Kel9"
// printer object, with the printer's answer shown as hex. For the DPL
// printers it also shows and changes the printer's control-code set. The byte
// work is CommandConsole's; this class wires the controls to it and to the link.
class T_frmCommandTest : public QDialog {
public:
    explicit T_frmCommandTest(QWidget *parent = nullptr);

    // Language-file keys of the dialog's own texts.
    static const std::array<const char *, 28> TextKeys;

    QTabWidget *tabCommandPages = nullptr;
    std::array<QPlainTextEdit *, 5> Pages{}; // RE1 to RE5
    QMenu *PopMenu = nullptr;
    QAction *PopMenuCopy = nullptr;
    QAction *PopMenuPaste = nullptr;
    QLineEdit *txtLoadFileName = nullptr;
    QPushButton *btnLoadFile = nullptr;
    QGroupBox *gpbDataType = nullptr;
    QRadioButton *rdoChar = nullptr;
    QRadioButton *rdoHex = nullptr;
    QCheckBox *chkRecycle = nullptr;
    QLabel *lblRecycleTerTime = nullptr;
    QLineEdit *txtSleepTime = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblRecycleTimes = nullptr;
    QCheckBox *chkSendAndRead = nullptr;
    QLabel *lblReadDataLen = nullptr;
    QLineEdit *txtReadLen = nullptr;
    QPushButton *btnSend = nullptr;
    QLabel *lblSendTip = nullptr;
    QLabel *lblReadData = nullptr;
    QPushButton *btnReadData = nullptr;
    QPlainTextEdit *txtReadData = nullptr;
    QPushButton *btnClearCurTab = nullptr;
    QPushButton *btnClearAllTab = nullptr;
    QPushButton *btnClose = nullptr;
    QGroupBox *gControlCode = nullptr;
    QPushButton *btnStandard = nullptr;
    QPushButton *btnAlternate = nullptr;
    QPushButton *btnAlternate2 = nullptr;
    QGroupBox *gCode = nullptr;
    std::array<QPushButton *, ControlCodeButtonCount> CodeButtons{}; // SOH, STX, CR, ESC, CountBy
    QTimer *timSend = nullptr;
    QTimer *timHintTip = nullptr;

    // Asks for the file to load; the empty text when the user cancels.
    std::function<QString()> ChooseFile;

    // The current page (RE1 to RE5).
    QPlainTextEdit *CurrentPage() const;

    void btnSendClick();
    void timSendTimer();
    void btnReadDataClick();
    void btnLoadFileClick();
    void btnClearCurTabClick();
    void btnClearAllTabClick();
    void CodeClick(ControlCodeButton button);
    void SetConrolCode(const ControlCodeSet &chosen);
    void CommandChange();

    bool IsLooping() const { return looping_; }
    int LoopCount() const { return loopCount_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // For a printer of the DPL list: its language and control-code set. False
    // when the show handler stops (the port did not open, no set answer).
    bool ReadPrinterCodes();
    void ShowCodeGroups(bool shown);
    void InitLanguage();
    void FormClose();
    void chkRecycleClick();
    void txtNumberExit(QLineEdit *box);
    bool CheckImportNumber(const QString &typed) const;
    // The DPL treatment of sends and conversions: the base model in the list
    // and the printer's "dpl" answer read on show.
    bool SendsDpl() const;
    bool OpenPort();
    void ShowControlCodeSet();
    void AppendReceived(const QByteArray &bytes);
    void SetPageText(QPlainTextEdit *page, const QString &text);
    void StartLoop();
    void StopLoop();
    // Controls that would start a second exchange on the port.
    void EnableExchangeControls(bool enabled);

    QString ppl_;
    const ControlCodeSet *codeSet_ = nullptr;
    QByteArray sendBuffer_;
    int readLength_ = MaxReadLength;
    int loopCount_ = 0;
    bool looping_ = false;
    bool ticking_ = false;
    bool shown_ = false;
};
