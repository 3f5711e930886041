#pragma once

#include "EmulationPaths.h"
#include "ThreadTransferDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The printer font manager: lists the fonts stored in a label printer,
// downloads a font file, deletes one or all fonts and prints a test text in a
// chosen font. Downloads go through the thread sender (block packets, or the
// slices of an emulated language); every other exchange runs on the
// user-interface thread inside one keep-open session per action.
class TfrmDLF : public ThreadTransferDialog {
public:
    explicit TfrmDLF(QWidget *parent = nullptr);

    // Takes a chosen font file (what the open dialog gave): checks its name
    // and puts its path into the path field.
    void AcceptChosenFile(const QString &path);

    // Every language key the dialog reads.
    static const QStringList &TextKeys();

private:
    void buildControls();
    void LanguageIni();
    void FormShow() override;
    void Button2Click();
    void btnDLFontClick();
    void startDownload();
    void transferAllSent() override;
    bool refreshAfterSlices();
    void btnDeleteCurFontClick(bool all);
    void btnTestFontClick();
    void lvFontsClick();
    void cbxLanguageClick();
    void CheckValue(QLineEdit *edit);
    void showComponents();
    void showDplControls(bool visible);

    bool GetSpace();
    void GetAllFonts();
    // The rows of an emulated language's font list (second storage).
    void fillEmulatedRows(const QStringList &names);
    bool refuseFreeSpace(qsizetype bytes);
    QStringList storageTexts() const;
    bool testPrintOffered() const;
    void updatePortControls() override;

    bool dplControls_ = false;
    Emulation sliceEmulation_ = Emulation::None; // the running download's, None for block packets
    QString fileName_;
    QString pplAnswer_;       // the emulation answer, re-read at each capacity query
    DplControlCodes dplCodes_; // likewise

    QLabel *lblSelectFont = nullptr;
    QLineEdit *txtFilePath_F = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *btnDLFont = nullptr;
    QLabel *lblFontID = nullptr;
    QComboBox *cmbFontID = nullptr;
    QLabel *fontID = nullptr;
    QLineEdit *txtId = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblProgressInfo_F = nullptr;
    QProgressBar *proDLFont = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblSpace_Font = nullptr;
    QTreeWidget *lvFonts = nullptr;
    QPushButton *btnDeleteCurFont = nullptr;
    QPushButton *btnDeleteAllFont = nullptr;

    QLabel *lblTestTextF = nullptr;
    QLineEdit *rtTestText = nullptr;
    QLabel *lblPrintableWidth = nullptr;
    QLineEdit *txtPrintableWidth = nullptr;
    QLabel *lblMultiple1 = nullptr;
    QLabel *lblPrintableHeight = nullptr;
    QLineEdit *txtPrintableHeigh = nullptr;
    QLabel *lblMultiple2 = nullptr;
    QLabel *lblWidth = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLabel *tipWidth = nullptr;
    QLabel *lblHeight = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLabel *tipHeight = nullptr;
    QLabel *lblYPosition = nullptr;
    QLineEdit *txtYPosition = nullptr;
    QLabel *tipYPosition = nullptr;
    QLabel *lblXPosition = nullptr;
    QLineEdit *txtXPosition = nullptr;
    QLabel *tipXPosition = nullptr;
    QGroupBox *gpbLanguage = nullptr;
    QCheckBox *cbxLanguage = nullptr;
    QLabel *lblInternationalCharacter = nullptr;
    QComboBox *cmbInternationalCharacter = nullptr;
    QPushButton *btnTestFont = nullptr;
};
