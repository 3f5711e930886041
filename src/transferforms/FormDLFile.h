#pragma once

#include "EmulationPaths.h"
#include "FileManagerLogic.h"
#include "ThreadTransferDialog.h"

#include <QStringList>
#include <QTemporaryDir>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The file manager: lists, downloads, prints and deletes the images, label
// templates and auto-templates stored in a label printer. Lists, prints,
// deletes and capacity queries run on the user-interface thread inside one
// keep-open session; downloads go through the thread sender.
class TfrmDLFile : public ThreadTransferDialog {
public:
    explicit TfrmDLFile(QWidget *parent = nullptr);

    // Takes a chosen file (what the open dialog gave): checks its name and
    // puts its path into the path field.
    void AcceptChosenFile(const QString &path);

    // Every language key the dialog reads.
    static const QStringList &TextKeys();

protected:
    // The reduced variant of one model series.
    struct Variant {
        bool Reduced = false;
    };
    TfrmDLFile(QWidget *parent, Variant variant);

private:
    void buildControls();
    void loadTexts();
    void FormShow() override;
    void FormClose() override;
    void SetTemplateStatus();
    void cmbFileTypeChange();
    void cmbPPLChange();
    void Button7Click();
    void btnDLFileClick();
    void startDownload();
    bool prepareImage(const QString &path, QString &bitmapPath);
    // The downloads of a printer that emulates another language: one write,
    // then the list and the end of the download.
    void emulatedImageDownload(Emulation emulation, const QString &bitmapPath);
    void emulatedTemplateDownload(const QString &path);
    void emulatedDownloadEnd(bool listAnswered);
    void transferAllSent() override;

    bool GetSpace();
    bool queryImageList();
    bool queryTemplateList();
    bool queryAutoTemplateList(bool withSwitchCaption);

    void DoActive_Bitmap(QPushButton *sender);
    void DoActive_Label(QPushButton *sender);
    void DoActive_AutoTmp(QPushButton *sender);
    void printImage();
    void deleteImages(bool all);
    void printTemplate();
    void deleteTemplates(bool all);
    void forEachAutoTemplate(const char *action);
    void switchAutoform();
    // The emulated language of an operation on this printer.
    Emulation emulationFor(EmulationOperation operation) const;
    // Jobs written as they are, gapMs after each, then the TSPL port closed
    // (the session ends).
    void rawPrint(const QStringList &jobs, int gapMs = 0);
    void fillEmulatedRows(QTreeWidget *list, const QStringList &names);
    void showPrintSizeControls();

    // The row's stored name with its storage prefix; empty (after a box)
    // when it cannot go into a command.
    QString rowField(const QString &storage, const QString &name, bool withPrefix);
    QStringList storageTexts() const;
    void updatePortControls() override;

    Variant variant_;
    bool templatesOffered_ = false;
    int fileType_ = ImageFileType;
    int refreshFileType_ = ImageFileType; // the type last chosen, for the transfer's refresh
    QString fileName_;
    QString pplAnswer_; // the printer's language answer, kept for the emulation paths
    QString autoTemplateAnswer_;
    QStringList autoTemplateNames_; // the emulated auto-template list's names
    DplControlCodes dplCodes_;
    QTemporaryDir scratchDir_; // the converted bitmap, private to this user

    QGroupBox *gpbDLFiles = nullptr;
    QLabel *lblFT_File = nullptr;
    QComboBox *cmbFileType = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *lblPPL_File = nullptr;
    QComboBox *cmbPPL = nullptr;
    QLabel *lblImageTimes = nullptr;
    QComboBox *cmbImageTimes = nullptr;
    QLabel *lblFN_File = nullptr;
    QLineEdit *txtFilePath = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *btnDLFile = nullptr;
    QLabel *lblProgressInfo_F = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblSpace_File = nullptr;
    QLabel *lblPrintWidth = nullptr;
    QLineEdit *txtPrintWidth = nullptr;
    QLabel *tipPrintWidth = nullptr;
    QLabel *lblPrintHeight = nullptr;
    QLineEdit *txtPrintHeight = nullptr;
    QLabel *tipPrintHeight = nullptr;
    QLabel *lblXPosition = nullptr;
    QLineEdit *txtXPosition = nullptr;
    QLabel *lblYPosition = nullptr;
    QLineEdit *txtYPosition = nullptr;
    QLabel *lblPrintImagePosition = nullptr;
    QLineEdit *edtPrintImagePosition = nullptr;

    QLabel *lblImage_File = nullptr;
    QTreeWidget *lvFonts = nullptr;
    QPushButton *btnGetAllImage = nullptr;
    QPushButton *btnPrintImage = nullptr;
    QPushButton *btnDelCurImage = nullptr;
    QPushButton *btnDelAllImage = nullptr;

    QLabel *lblTemplate_File = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QPushButton *btnGetAllTmp = nullptr;
    QPushButton *btnPrintTmp = nullptr;
    QPushButton *btnDelCurTmp = nullptr;
    QPushButton *btnDelAllTmp = nullptr;

    QLabel *lblAutoTmp_File = nullptr;
    QListWidget *lsbAutoTmp = nullptr;
    QPushButton *btnGetAutoTmp = nullptr;
    QPushButton *btnPrintAutoTmp = nullptr;
    QPushButton *btnDeleteAutoTmp = nullptr;
    QPushButton *btnSwitchAutoform = nullptr;
};

// The reduced variant: images only, no language query, "GRF" names without a
// length limit, a print position sent before each image print.
class TfrmDLFile_Jolm : public TfrmDLFile {
public:
    explicit TfrmDLFile_Jolm(QWidget *parent = nullptr);
};
