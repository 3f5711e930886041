#include "FormDLFile.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "EmulationExchange.h"
#include "EmulationModelLists.h"
#include "ComboBoxes.h"
#include "CurrentPrinter.h"
#include "ImageConversion.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LinkFailure.h"
#include "LinkWrappers.h"
#include "MessageBoxSeam.h"
#include "MessageBoxes.h"
#include "OptionLists.h"
#include "PictureReaders.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TransferWidgets.h"
#include "Waits.h"
#include "ModelCatalogue.h"
#include "ModelLists.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

using namespace TransferWidgets;

namespace {
// Pause after each auto-template command, and the gap between the raw print jobs of the
// auto-template list.
constexpr int AutoTemplateGapMs = 100;
// Time given to the printer to store its parameters before switchAutoform closes the port.
constexpr int SaveParamWaitMs = 1000;

// Captions applied by key: control name and language key.
constexpr CaptionRow CaptionRows[] = {
    {"lblProgressInfo_F", "FormDLF_ProgressInfo"},
    {"lblImageTimes", "FormDLFile_lblImageTimes"},
    {"lblPPL_File", "FormDLFile_lblPPL_File"},
    {"lblFT_File", "FormDLFile_lblDFUType"},
    {"lblFN_File", "FormDLFile_lblSelectFile"},
    {"Label3", "FormDLFile_lblCarPosi"},
    {"lblImage_File", "FormDLFile_cmbFileType_1"},
    {"lblTemplate_File", "FormDLFile_cmbFileType_2"},
    {"lblAutoTmp_File", "FormDLFile_cmbFileType_3"},
    {"btnGetAllImage", "FormDLFile_btnGetAllImage"},
    {"btnPrintImage", "FormDLFile_btnPrintImage"},
    {"btnDelCurImage", "FormDLFile_btnDelCurImage"},
    {"btnDelAllImage", "FormDLFile_btnDelAllImage"},
    {"btnGetAllTmp", "FormDLFile_btnGetAllTmp"},
    {"btnPrintTmp", "FormDLFile_btnPrintTmp"},
    {"btnDelCurTmp", "FormDLFile_btnDelCurTmp"},
    {"btnDelAllTmp", "FormDLFile_btnDelAllTmp"},
    {"btnGetAutoTmp", "FormDLFile_btnGetAutoTmp"},
    {"btnPrintAutoTmp", "FormDLFile_btnPrintAutoTmp"},
    {"btnDeleteAutoTmp", "FormDLFile_btnDeleteAutoTmp"},
    {"btnSwitchAutoform", "FormDLFile_btnSwitchAutoform"},
    {"lblPrintImagePosition", "FormDLFile_lblPrintImagePosition"},
    {"lblPrintWidth", "FormPrintTextLabel_lblPrintableWidth"},
    {"lblPrintHeight", "FormPrintTextLabel_lblPrintableHeight"},
    {"lblXPosition", "FormPrintTextLabel_lblDColumnOffset"},
    {"lblYPosition", "FormPrintTextLabel_lblDRowOffset"},
};

// Keys read elsewhere in the dialog.
constexpr const char *OtherKeys[] = {
    "FormDLFile_Caption", "FormDLFile_gpbDLFiles", "FormDLFile_cmbLakeBoart1", "FormDLFile_cmbLakeBoart2",
    "FormDLF_lvFontsItem0", "FormDLFile_lvImagesItem1", "FormDLFile_lvModulItem1", "FormDLFile_btnSwitchAutoform1",
    "FormDLFile_btnSwitchAutoform2", "FormDLF_SpaceInfo", "FormDLF_DLI2", "msgDL", "msgCC", "mNoSP", "msgsi",
    "_Err_Select_PPL", "FormGDL_ErrIO", "_Error_1102", "msgASCIIFileName", "msgFileNameChars", "FormDLF_ErrDplField",
};

// A DPL printer of the emulation list takes longer names (its names lose their extension).
constexpr int DplNameLengthLimit = 19;
// Pause between writing an emulated template and asking for the list that confirms it.
constexpr int EmulatedTemplateWaitMs = 2000;

// The display name and model pair that ChooseEmulation matches against its emulation tables.
PrinterModelNames selectedNames()
{
    return {CurrentPrinter.CurrentDisplayName, CurrentPrinter.CurrentModel};
}
} // namespace

// Built on the first call from the caption table and the extra keys, then kept in the static for
// all later calls.
const QStringList &TfrmDLFile::TextKeys()
{
    static const QStringList keys = CaptionKeys(CaptionRows, OtherKeys);
    return keys;
}

// Delegates with a default Variant, which gives the full dialog; TfrmDLFile_Jolm passes
// Variant{true} instead.
TfrmDLFile::TfrmDLFile(QWidget *parent) : TfrmDLFile(parent, Variant{})
{
}

TfrmDLFile::TfrmDLFile(QWidget *parent, Variant variant) : ThreadTransferDialog(parent), variant_(variant)
{
    setObjectName("TfrmDLFile");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
}

// Creates the widgets, layouts and signal connections. Their texts stay empty until loadTexts,
// which FormShow calls. The final calls set visibility from the current fileType_ and the
// emulation, and set the enabled state from the port.
void TfrmDLFile::buildControls()
{
    gpbDLFiles = new QGroupBox(this);
    gpbDLFiles->setObjectName("gpbDLFiles");
    lblFT_File = MakeLabel(gpbDLFiles, "lblFT_File");
    cmbFileType = MakeCombo(gpbDLFiles, "cmbFileType");
    Label3 = MakeLabel(gpbDLFiles, "Label3");
    ComboBox1 = MakeCombo(gpbDLFiles, "ComboBox1");
    // The storage combo is for display only. FormShow selects item 1, and its two item texts serve
    // as the storage captions that storageTexts and fillEmulatedRows put into the list rows.
    ComboBox1->setEnabled(false);
    lblPPL_File = MakeLabel(gpbDLFiles, "lblPPL_File");
    cmbPPL = MakeCombo(gpbDLFiles, "cmbPPL");
    lblImageTimes = MakeLabel(gpbDLFiles, "lblImageTimes");
    cmbImageTimes = MakeCombo(gpbDLFiles, "cmbImageTimes");
    // prepareImage turns the selected item text into the magnification factor.
    cmbImageTimes->addItems(ImageMagnifications);
    lblFN_File = MakeLabel(gpbDLFiles, "lblFN_File");
    txtFilePath = new QLineEdit(gpbDLFiles);
    txtFilePath->setObjectName("txtFilePath");
    // The path reaches this field only through AcceptChosenFile, so its name has always passed the
    // name checks.
    txtFilePath->setReadOnly(true);
    txtFilePath->setMinimumWidth(260);
    Button7 = MakeNamed<QPushButton>(gpbDLFiles, "Button7");
    Button7->setText("...");
    btnDLFile = MakeNamed<QPushButton>(gpbDLFiles, "btnDLFile");
    lblProgressInfo_F = MakeLabel(gpbDLFiles, "lblProgressInfo_F");
    ProgressBar2 = new QProgressBar(gpbDLFiles);
    ProgressBar2->setObjectName("ProgressBar2");
    ProgressBar2->setTextVisible(false);
    Label1 = MakeLabel(gpbDLFiles, "Label1");
    Label2 = MakeLabel(gpbDLFiles, "Label2");
    lblSpace_File = MakeLabel(gpbDLFiles, "lblSpace_File");
    // Stays hidden until the first successful capacity query in GetSpace.
    lblSpace_File->setVisible(false);
    lblPrintWidth = MakeLabel(gpbDLFiles, "lblPrintWidth");
    txtPrintWidth = MakeDigitsEdit(gpbDLFiles, "txtPrintWidth", "100", 4);
    tipPrintWidth = MakeLabel(gpbDLFiles, "tipPrintWidth");
    lblPrintHeight = MakeLabel(gpbDLFiles, "lblPrintHeight");
    txtPrintHeight = MakeDigitsEdit(gpbDLFiles, "txtPrintHeight", "80", 4);
    tipPrintHeight = MakeLabel(gpbDLFiles, "tipPrintHeight");
    lblXPosition = MakeLabel(gpbDLFiles, "lblXPosition");
    txtXPosition = MakeDigitsEdit(gpbDLFiles, "txtXPosition", "20", 4);
    lblYPosition = MakeLabel(gpbDLFiles, "lblYPosition");
    txtYPosition = MakeDigitsEdit(gpbDLFiles, "txtYPosition", "20", 4);

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(lblFT_File);
    typeRow->addWidget(cmbFileType);
    typeRow->addSpacing(12);
    typeRow->addWidget(Label3);
    typeRow->addWidget(ComboBox1);
    typeRow->addSpacing(12);
    typeRow->addWidget(lblPPL_File);
    typeRow->addWidget(cmbPPL);
    typeRow->addWidget(lblImageTimes);
    typeRow->addWidget(cmbImageTimes);
    typeRow->addStretch();
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(lblFN_File);
    fileRow->addWidget(txtFilePath, 1);
    fileRow->addWidget(Button7);
    fileRow->addWidget(btnDLFile);
    // Label, edit (and unit) of each field, a gap between the fields.
    auto *printSizeRow = new QHBoxLayout;
    // Adds a 12-pixel gap before the height, X and Y labels, so each label, edit and unit group
    // stands apart from the next.
    for (QWidget *control : std::initializer_list<QWidget *>{lblPrintWidth, txtPrintWidth, tipPrintWidth, lblPrintHeight,
                                                             txtPrintHeight, tipPrintHeight, lblXPosition, txtXPosition,
                                                             lblYPosition, txtYPosition}) {
        if (control == lblPrintHeight || control == lblXPosition || control == lblYPosition)
            printSizeRow->addSpacing(12);
        printSizeRow->addWidget(control);
    }
    printSizeRow->addStretch();
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(lblProgressInfo_F);
    progressRow->addWidget(ProgressBar2, 1);
    progressRow->addWidget(Label1);
    progressRow->addWidget(Label2);
    auto *groupLayout = new QVBoxLayout(gpbDLFiles);
    groupLayout->addLayout(typeRow);
    groupLayout->addLayout(fileRow);
    groupLayout->addLayout(printSizeRow);
    // Only the reduced form has this field. printImage sends its value as the picture start
    // position before it prints a stored image.
    if (variant_.Reduced) {
        lblPrintImagePosition = MakeLabel(gpbDLFiles, "lblPrintImagePosition");
        edtPrintImagePosition = new QLineEdit("0", gpbDLFiles);
        edtPrintImagePosition->setObjectName("edtPrintImagePosition");
        auto *positionRow = new QHBoxLayout;
        positionRow->addWidget(lblPrintImagePosition);
        positionRow->addWidget(edtPrintImagePosition);
        positionRow->addStretch();
        groupLayout->addLayout(positionRow);
    }
    groupLayout->addLayout(progressRow);
    groupLayout->addWidget(lblSpace_File);
    // These are the controls that ThreadTransferDialog manages while a threaded download runs.
    setTransferControls({btnDLFile, ProgressBar2, lblProgressInfo_F, Label1, Label2});

    lblImage_File = MakeLabel(this, "lblImage_File");
    // Despite its name, this tree holds the stored images, with a storage column and a name
    // column.
    lvFonts = MakeListView(this, "lvFonts");
    btnGetAllImage = MakeNamed<QPushButton>(this, "btnGetAllImage");
    btnPrintImage = MakeNamed<QPushButton>(this, "btnPrintImage");
    btnDelCurImage = MakeNamed<QPushButton>(this, "btnDelCurImage");
    btnDelAllImage = MakeNamed<QPushButton>(this, "btnDelAllImage");
    lblTemplate_File = MakeLabel(this, "lblTemplate_File");
    ListView1 = MakeListView(this, "ListView1");
    btnGetAllTmp = MakeNamed<QPushButton>(this, "btnGetAllTmp");
    btnPrintTmp = MakeNamed<QPushButton>(this, "btnPrintTmp");
    btnDelCurTmp = MakeNamed<QPushButton>(this, "btnDelCurTmp");
    btnDelAllTmp = MakeNamed<QPushButton>(this, "btnDelAllTmp");
    lblAutoTmp_File = MakeLabel(this, "lblAutoTmp_File");
    lsbAutoTmp = new QListWidget(this);
    lsbAutoTmp->setObjectName("lsbAutoTmp");
    btnGetAutoTmp = MakeNamed<QPushButton>(this, "btnGetAutoTmp");
    btnPrintAutoTmp = MakeNamed<QPushButton>(this, "btnPrintAutoTmp");
    btnDeleteAutoTmp = MakeNamed<QPushButton>(this, "btnDeleteAutoTmp");
    btnSwitchAutoform = MakeNamed<QPushButton>(this, "btnSwitchAutoform");

    // Builds one list column: the caption, the list that takes the spare height, and four buttons
    // in a two-wide grid (i=0 goes to 0,0, i=1 to 0,1, i=2 to 1,0, i=3 to 1,1).
    auto column = [](QLabel *label, QWidget *list, std::initializer_list<QPushButton *> buttons) {
        auto *layout = new QVBoxLayout;
        layout->addWidget(label);
        layout->addWidget(list, 1);
        auto *grid = new QGridLayout;
        int i = 0;
        for (QPushButton *button : buttons) {
            grid->addWidget(button, i / 2, i % 2);
            ++i;
        }
        layout->addLayout(grid);
        return layout;
    };
    auto *lists = new QHBoxLayout;
    lists->addLayout(column(lblImage_File, lvFonts, {btnGetAllImage, btnPrintImage, btnDelCurImage, btnDelAllImage}));
    lists->addLayout(column(lblTemplate_File, ListView1, {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp}));
    lists->addLayout(column(lblAutoTmp_File, lsbAutoTmp,
                            {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnSwitchAutoform}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gpbDLFiles);
    layout->addLayout(lists, 1);

    // This signal also fires when the items are refilled in code, which is why loadTexts blocks
    // it.
    connect(cmbFileType, &QComboBox::currentIndexChanged, this, [this] { cmbFileTypeChange(); });
    // activated fires only on a user choice, so the programmatic setCurrentIndex in FormShow does
    // not clear the lists.
    connect(cmbPPL, &QComboBox::activated, this, [this] { cmbPPLChange(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(btnDLFile, &QPushButton::clicked, this, [this] { btnDLFileClick(); });
    // An empty edit, or one that is no number, becomes 0.
    for (QLineEdit *edit : {txtPrintWidth, txtPrintHeight, txtXPosition, txtYPosition})
        connect(edit, &QLineEdit::editingFinished, this,
                [edit] { edit->setText(QString::number(std::max(edit->text().trimmed().toInt(), 0))); });
    // Each handler receives the clicked button and uses it to pick its action.
    for (QPushButton *button : {btnGetAllImage, btnPrintImage, btnDelCurImage, btnDelAllImage})
        connect(button, &QPushButton::clicked, this, [this, button] { DoActive_Bitmap(button); });
    for (QPushButton *button : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp})
        connect(button, &QPushButton::clicked, this, [this, button] { DoActive_Label(button); });
    for (QPushButton *button : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnSwitchAutoform})
        connect(button, &QPushButton::clicked, this, [this, button] { DoActive_AutoTmp(button); });

    // The form's own state: images, the other lists offered only where the
    // model has them.
    cmbFileType->setEnabled(!variant_.Reduced);
    // Hidden until cmbFileTypeChange shows them for a file type other than images.
    lblPPL_File->setVisible(false);
    cmbPPL->setVisible(false);
    showPrintSizeControls();
    updatePortControls();
}

// Applies the language texts. The file type combo is refilled under a QSignalBlocker so the chosen
// type survives and cmbFileTypeChange does not clear the chosen path.
void TfrmDLFile::loadTexts()
{
    setWindowTitle(UiText("FormDLFile_Caption"));
    gpbDLFiles->setTitle(UiText("FormDLFile_gpbDLFiles"));
    ApplyCaptions(this, CaptionRows);
    // currentIndex is -1 while the combo is still empty on the first call, so the value is clamped
    // to 0.
    const int type = std::max(cmbFileType->currentIndex(), 0);
    const QSignalBlocker blockType(cmbFileType);
    cmbFileType->clear();
    cmbFileType->addItems({UiText("FormDLFile_cmbFileType_1"), UiText("FormDLFile_cmbFileType_2"),
                           UiText("FormDLFile_cmbFileType_3")});
    cmbFileType->setCurrentIndex(type);
    ComboBox1->clear();
    ComboBox1->addItems({UiText("FormDLFile_cmbLakeBoart1"), UiText("FormDLFile_cmbLakeBoart2")});
    lvFonts->setHeaderLabels({UiText("FormDLF_lvFontsItem0"), UiText("FormDLFile_lvImagesItem1")});
    ListView1->setHeaderLabels({UiText("FormDLF_lvFontsItem0"), UiText("FormDLFile_lvModulItem1")});
    Label1->setText("0");
    setDownloadCaption(false);
}

// The order matters: texts before combo fitting and adjustSize, the capacity query under the busy
// scope, and pplAnswer_ read before any emulationFor call that needs it.
void TfrmDLFile::FormShow()
{
    raise();
    if (!variant_.Reduced) {
        QStringList languages;
        FillPplList(&languages);
        ComboFillValues(cmbPPL, languages);
    }
    SetTemplateStatus();
    if (!variant_.Reduced) {
        // A creation failure is reported, but the dialog still opens.
        CurrentPrinter.LastPortResult = EscPrinterCreate(CatalogueName(CatalogueModel::Kel9));
        if (CurrentPrinter.LastPortResult != 0)
            ShowErrorBox(LinkFailureTextOf("_Err_CreatePrinter", CurrentPrinter.LastPortResult));
    }
    loadTexts();
    ApplyLanguageFont(this);
    for (QComboBox *combo : findChildren<QComboBox *>())
        FitComboToItems(combo);
    // Item 1 exists only after loadTexts has filled the combo.
    ComboBox1->setCurrentIndex(1);
    adjustSize(); // the window opened before its texts were known
    // The dialog stays busy until the scope ends, at either return.
    const BusyScope busy = busyScope();
    GetSpace();
    if (variant_.Reduced)
        return;
    // ChooseEmulation depends on this answer, so every emulation decision after this point can
    // differ from the ones made before it.
    CmdGetVal(PrinterCMD::Ppl, pplAnswer_);
    if (emulationFor(EmulationOperation::FileControls) == Emulation::Dpl) {
        QString codes;
        CmdGetVal(PrinterCMD::ControlCodes, codes);
        dplCodes_ = DplControlCodesOf(codes);
    }
    cmbImageTimes->setCurrentIndex(0);
    cmbPPL->setCurrentIndex(0);
    cmbFileType->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the index is already 0. It
    // also re-runs showPrintSizeControls now that the emulation is known.
    cmbFileTypeChange();
}

// Only the full form opened the Esc printer in FormShow, so only the full form closes the port
// here.
void TfrmDLFile::FormClose()
{
    if (!variant_.Reduced)
        EscPortClose();
}

// Templates are offered when the current model, or the current display name, appears in the
// template model list, and never in the reduced form. The template buttons follow this through
// updatePortControls.
void TfrmDLFile::SetTemplateStatus()
{
    templatesOffered_ = !variant_.Reduced && (IsCurrentModelIn(ModelLists.FileManagerTemplateModels) ||
                                               IsInCommaList(CurrentPrinter.CurrentDisplayName,
                                                             ModelLists.FileManagerTemplateModels));
    for (QLabel *label : {lblTemplate_File, lblAutoTmp_File})
        label->setEnabled(templatesOffered_);
    updatePortControls();
}

// refreshFileType_ is what transferAllSent reads to choose which list to refresh. The chosen file
// is dropped because both the file filter and the stored name depend on the type.
void TfrmDLFile::cmbFileTypeChange()
{
    fileType_ = std::max(cmbFileType->currentIndex(), 0);
    refreshFileType_ = fileType_;
    const bool image = fileType_ == ImageFileType;
    lblPPL_File->setVisible(!image);
    cmbPPL->setVisible(!image);
    lblImageTimes->setVisible(image);
    cmbImageTimes->setVisible(image);
    txtFilePath->clear();
    fileName_.clear();
    showPrintSizeControls();
}

// The reduced form always gets None. Otherwise the answer depends on pplAnswer_, which is empty
// until FormShow reads it.
Emulation TfrmDLFile::emulationFor(EmulationOperation operation) const
{
    if (variant_.Reduced)
        return Emulation::None;
    return ChooseEmulation(operation, selectedNames(), pplAnswer_);
}

// The size and position edits are shown only for images under an emulation. Under DPL the unit
// reads "m", otherwise "mm".
void TfrmDLFile::showPrintSizeControls()
{
    const Emulation emulation = emulationFor(EmulationOperation::FileControls);
    const bool shown = fileType_ == ImageFileType && emulation != Emulation::None;
    SetVisible({lblPrintWidth, txtPrintWidth, tipPrintWidth, lblPrintHeight, txtPrintHeight, tipPrintHeight, lblXPosition,
                txtXPosition, lblYPosition, txtYPosition},
               shown);
    const char *unit = emulation == Emulation::Dpl ? "m" : "mm";
    tipPrintWidth->setText(unit);
    tipPrintHeight->setText(unit);
}

// A different language selection empties all three lists.
void TfrmDLFile::cmbPPLChange()
{
    lvFonts->clear();
    ListView1->clear();
    lsbAutoTmp->clear();
}

// A cancelled dialog returns an empty path, which leaves the current choice as it was.
void TfrmDLFile::Button7Click()
{
    const char *filter = variant_.Reduced ? JolmFileFilter : FileTypes[fileType_].FileFilter;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QtFilter(filter));
    if (!path.isEmpty())
        AcceptChosenFile(path);
}

// Keeps only the file name. Under DPL the shared name check runs with its second argument false,
// and a separate limit applies afterwards: a 20-character name is refused, a 19-character one is
// accepted.
void TfrmDLFile::AcceptChosenFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const bool dplNames = emulationFor(EmulationOperation::FileControls) == Emulation::Dpl;
    QString refusal = CheckChosenFileName(name, !variant_.Reduced && !dplNames);
    if (refusal.isEmpty() && dplNames && name.size() > DplNameLengthLimit)
        refusal = UiText("_Error_1102").replace("17", "16");
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return;
    }
    // startDownload builds the stored name from fileName_, not from the path.
    fileName_ = name;
    txtFilePath->setText(path);
}

// Non-image types need a language. With an empty path, image and template types return silently,
// while the auto-template type goes on to the existence check, which fails and shows the not-found
// error.
void TfrmDLFile::btnDLFileClick()
{
    if (cmbPPL->currentText().isEmpty() && fileType_ != ImageFileType) {
        ShowErrorBox(UiText("_Err_Select_PPL"));
        return;
    }
    if (cancelClicked())
        return;
    const QString path = txtFilePath->text();
    if (path.isEmpty() && fileType_ != AutoTemplateFileType)
        return;
    if (!QFileInfo(path).isFile()) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        return;
    }
    startDownload();
}

// Opens the session before anything else; every failure after that point goes through
// downloadFailed. An emulated image or TSPL template returns early on its raw route. All other
// files become block packets sent by the thread.
void TfrmDLFile::startDownload()
{
    setBusy(true);
    if (!CmdOpenSession()) {
        setBusy(false);
        return;
    }
    setDownloadCaption(true);
    const QString path = txtFilePath->text();
    QByteArray payload;
    bool tooLarge = false;
    if (fileType_ == ImageFileType) {
        QString bitmapPath;
        if (!prepareImage(path, bitmapPath)) {
            downloadFailed();
            return;
        }
        const Emulation emulation = emulationFor(EmulationOperation::FileImageDownload);
        if (emulation != Emulation::None) {
            emulatedImageDownload(emulation, bitmapPath);
            return;
        }
        if (!ImagePayloadFromFile(bitmapPath, payload)) {
            ShowErrorBox(CommonText("_E_IC"));
            downloadFailed();
            return;
        }
    } else if (emulationFor(EmulationOperation::FileTemplateDownload) == Emulation::Tspl) {
        emulatedTemplateDownload(path);
        return;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowErrorBox(CommonText("_Err_FileNotExist"));
            downloadFailed();
            return;
        }
        // A file the printer has no room for is refused without being read.
        tooLarge = file.size() > FreeSpace.load();
        if (!tooLarge)
            payload = file.readAll();
    }
    // A printer that emulates TSPL keeps its templates as BASIC files, also those sent in packets.
    const bool basicName =
        fileType_ != ImageFileType && emulationFor(EmulationOperation::FileTemplateName) == Emulation::Tspl;
    const QString storedName = basicName ? EmulationTemplateName(fileName_)
                                         : StoredFileName(fileName_, fileType_, cmbPPL->currentText(), variant_.Reduced);
    auto state = std::make_shared<DownloadState>();
    state->Fill(payload);
    // A second check against the packed size, which also covers image payloads, since those never
    // passed the file-size check.
    if (tooLarge || FreeSpace.load() < state->TotalBytes) {
        ShowWarningTitled(BoxKind::Error, UiText("mNoSP"));
        downloadFailed();
        return;
    }
    // The preamble announces the list word and the prefixed stored name, and it must precede the
    // packets sent by startTransfer.
    if (!SendFilePreamble(FileTypes[fileType_].ListWord, DownloadStoragePrefix + storedName)) {
        ShowErrorBox(UiText("FormGDL_ErrIO"));
        downloadFailed();
        return;
    }
    startTransfer(state, ThreadSenderTiming{});
}

// Converts the chosen picture into a monochrome bitmap in the scratch directory, overwriting any
// earlier one, then checks its width against the limit for the printer's resolution. An empty
// resolution answer is treated as "203".
bool TfrmDLFile::prepareImage(const QString &path, QString &bitmapPath)
{
    if (!scratchDir_.isValid()) {
        ShowErrorBox(CommonText("_E_IC"));
        return false;
    }
    bitmapPath = scratchDir_.filePath("CBT.bmp");
    // Text that is not a number converts to 0.
    const float magnification = cmbImageTimes->currentText().toFloat();
    if (!ImageToMonoBitmap(path, bitmapPath, magnification))
        return false;
    QString dpi;
    CmdGetVal(PrinterCMD::Dpi, dpi);
    return CheckBitmapWidth(bitmapPath, BitmapWidthLimit(dpi.isEmpty() ? "203" : dpi));
}

// Reads the bitmap back, names it according to whether the display name is on the emulation model
// list, and writes the whole download in one raw write. The image list query that follows decides
// whether success is reported.
void TfrmDLFile::emulatedImageDownload(Emulation emulation, const QString &bitmapPath)
{
    QByteArray bitmapFile;
    BlackWhitePicture picture;
    if (!ReadBitmapFile(bitmapPath, bitmapFile, picture)) {
        ShowErrorBox(CommonText("_E_IC"));
        downloadFailed();
        return;
    }
    const bool listed = InEmulationList(CurrentPrinter.CurrentDisplayName, EmulationModelLists.EmulationModelList);
    const QString storedName = EmulationImageName(emulation, fileName_, listed);
    if (!WriteRaw(ImageDownloadBytes(emulation, storedName, picture, bitmapFile, dplCodes_))) {
        ShowErrorBox(UiText("FormGDL_ErrIO"));
        downloadFailed();
        return;
    }
    emulatedDownloadEnd(queryImageList());
}

// Sends the whole file in one raw write under its BASIC name, waits two seconds, then refreshes
// the list that matches the chosen type.
void TfrmDLFile::emulatedTemplateDownload(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        downloadFailed();
        return;
    }
    if (!WriteRaw(TemplateDownloadBytes(EmulationTemplateName(fileName_), file.readAll()))) {
        ShowErrorBox(UiText("FormGDL_ErrIO"));
        downloadFailed();
        return;
    }
    WaitWithMessages(EmulatedTemplateWaitMs);
    if (fileType_ == TemplateFileType)
        queryTemplateList();
    else
        queryAutoTemplateList(true);
    emulatedDownloadEnd(true);
}

// Busy always ends here. When the list gave no answer, the session and the download caption stay
// as they are, and no message is shown.
void TfrmDLFile::emulatedDownloadEnd(bool listAnswered)
{
    setBusy(false);
    if (!listAnswered)
        return; // the printer gave no list: the download is not confirmed
    GetSpace();
    setDownloadCaption(false);
    CmdCloseSession();
    ShowInfoBox(CommonText("_DownloadSuccess"));
}

// Runs after the thread has sent every packet. The reduced form always refreshes images, and the
// image query's result is not checked, so answered stays true for images.
void TfrmDLFile::transferAllSent()
{
    bool answered = true;
    if (variant_.Reduced || refreshFileType_ == ImageFileType)
        queryImageList();
    else if (refreshFileType_ == TemplateFileType)
        answered = queryTemplateList();
    else
        answered = queryAutoTemplateList(false);
    if (!answered)
        return; // the printer gave no list: the transfer's end is not confirmed
    if (!variant_.Reduced)
        GetSpace();
    CmdCloseSession();
    ShowInfoBox(CommonText("_DownloadSuccess"));
    setDownloadCaption(false);
}

// The full form passes true to QueryCapacity. A failed query leaves the label with its previous
// text and visibility.
bool TfrmDLFile::GetSpace()
{
    CapacityAnswer answer;
    if (!QueryCapacity(!variant_.Reduced, answer))
        return false;
    lblSpace_File->setText(CapacityText(answer));
    lblSpace_File->setVisible(true);
    return true;
}

// Emulated lists carry bare names, so every row gets the text of ComboBox1 item 1 as its storage
// caption.
void TfrmDLFile::fillEmulatedRows(QTreeWidget *list, const QStringList &names)
{
    QList<StoredFileRow> rows;
    for (const QString &name : names)
        rows.append({ComboBox1->itemText(1), name});
    FillRows(list, rows);
}

// On an empty or missing answer the list is left unchanged and false is returned. Otherwise the
// rows are refilled from the answer.
bool TfrmDLFile::queryImageList()
{
    const Emulation emulation = emulationFor(EmulationOperation::FileImageCommands);
    if (emulation != Emulation::None) {
        const std::optional<QStringList> names = QueryEmulationList(CommandsOf(emulation)->ImageList, dplCodes_);
        if (!names)
            return false;
        fillEmulatedRows(lvFonts, *names);
        return true;
    }
    QString answer;
    CmdGetVal(PrinterCMD::Bitmaps, answer);
    if (answer.isEmpty())
        return false;
    FillRows(lvFonts, ParseStoredFileList(answer, storageTexts()));
    return true;
}

// Unlike the image list, this list is cleared before the answer is checked, so a failed query
// leaves it empty.
bool TfrmDLFile::queryTemplateList()
{
    if (emulationFor(EmulationOperation::FileTemplateCommands) == Emulation::Tspl) {
        const std::optional<QStringList> names = QueryEmulationList(CommandsOf(Emulation::Tspl)->TemplateList, {});
        ListView1->clear();
        if (!names)
            return false;
        fillEmulatedRows(ListView1, *names);
        return true;
    }
    QString answer;
    CmdGetVal(PrinterCMD::Labels, answer);
    int result = 0;
    LinkReadBytes(512, result); // one more read; what it brings is dropped
    ListView1->clear();
    if (answer.isEmpty())
        return false;
    FillRows(ListView1, ParseStoredFileList(answer, storageTexts()));
    return true;
}

// Reads away up to 512 stale bytes, then clears the list. A TSPL answer is kept as names and shown
// as one comma-joined line; any other answer is kept raw for forEachAutoTemplate. The switch
// caption is set from whether the printer reports "on".
bool TfrmDLFile::queryAutoTemplateList(bool withSwitchCaption)
{
    int result = 0;
    LinkReadBytes(512, result); // whatever an earlier exchange left behind
    lsbAutoTmp->clear();
    if (emulationFor(EmulationOperation::FileTemplateCommands) == Emulation::Tspl) {
        const std::optional<QStringList> names = QueryEmulationList(CommandsOf(Emulation::Tspl)->TemplateList, {});
        autoTemplateNames_ = names.value_or(QStringList());
        if (!names)
            return false;
        lsbAutoTmp->addItem(autoTemplateNames_.join(','));
    } else {
        CmdGetVal(PrinterCMD::Autoform, autoTemplateAnswer_);
        if (autoTemplateAnswer_.isEmpty())
            return false;
        lsbAutoTmp->addItem(AutoTemplateLine(autoTemplateAnswer_));
    }
    if (withSwitchCaption) {
        QString state;
        CmdGetVal(PrinterCMD::AutoformSwitch, state);
        btnSwitchAutoform->setText(
            UiText(state == "on" ? "FormDLFile_btnSwitchAutoform2" : "FormDLFile_btnSwitchAutoform1"));
    }
    return true;
}

// The storage captions in ComboBox1 item order. They are used to parse list answers and to map a
// row's storage back to its prefix.
QStringList TfrmDLFile::storageTexts() const
{
    return {ComboBox1->itemText(0), ComboBox1->itemText(1)};
}

// Returns an empty string when AcceptListedName refuses the field, and every caller skips such
// rows.
QString TfrmDLFile::rowField(const QString &storage, const QString &name, bool withPrefix)
{
    const QString field = (withPrefix ? StoragePrefixOf(storage, storageTexts()) : QString()) + name;
    return AcceptListedName(field) ? field : QString();
}

// "Get all" closes the session only when the list answered. Print and delete end the session
// themselves, either through CmdCloseSession or through rawPrint.
void TfrmDLFile::DoActive_Bitmap(QPushButton *sender)
{
    const BusyScope busy = busyScope();
    if (!CmdOpenSession())
        return;
    if (sender == btnGetAllImage) {
        if (queryImageList())
            CmdCloseSession();
        return;
    }
    if (sender == btnPrintImage)
        printImage();
    else
        deleteImages(sender == btnDelAllImage);
}

// With no selected row, the session is closed and the user is told to select one. An emulated job
// is built from the four size edits; if no job comes back, the field error is shown.
void TfrmDLFile::printImage()
{
    QTreeWidgetItem *row = lvFonts->currentItem();
    if (row == nullptr) {
        CmdCloseSession();
        ShowWarningTitled(BoxKind::Information, UiText("msgsi"));
        return;
    }
    const QString name = rowField(row->text(0), row->text(1), false);
    const Emulation emulation = emulationFor(EmulationOperation::FileImageCommands);
    if (!name.isEmpty() && emulation != Emulation::None) {
        const ImagePrintSize size{txtPrintWidth->text().toInt(), txtPrintHeight->text().toInt(),
                                  txtXPosition->text().toInt(), txtYPosition->text().toInt()};
        const std::optional<QString> job = ImagePrintJob(emulation, name, size, dplCodes_);
        if (job) {
            // rawPrint has already closed its port and cleared the session flag, so this path
            // returns without CmdCloseSession.
            rawPrint({*job});
            return;
        }
        ShowErrorBox(UiText("FormDLF_ErrDplField"));
    } else if (!name.isEmpty()) {
        // Sets the start position before the print command, so that print uses it.
        if (variant_.Reduced)
            CmdSetValLower(PrinterCMD::PicStartPos, edtPrintImagePosition->text());
        CmdDoArgValue(PrinterCMD::Print, PrinterCMD::Bitmaps, name);
    }
    CmdCloseSession();
}

// Collects the rows first, so deleting items does not shift the indexes still to be visited.
// Without emulation, each name is deleted and its answer polled one at a time; emulated delete
// lines are built once, after the loop, from every name collected.
void TfrmDLFile::deleteImages(bool all)
{
    QList<QTreeWidgetItem *> rows;
    if (all) {
        for (int i = 0; i < lvFonts->topLevelItemCount(); ++i)
            rows << lvFonts->topLevelItem(i);
    } else if (lvFonts->currentItem() != nullptr) {
        rows << lvFonts->currentItem();
    }
    if (!all && rows.isEmpty()) {
        CmdCloseSession();
        ShowWarningTitled(BoxKind::Information, UiText("msgsi"));
        return;
    }
    const Emulation emulation = emulationFor(EmulationOperation::FileImageCommands);
    QStringList emulatedNames;
    for (QTreeWidgetItem *row : rows) {
        const QString field = rowField(row->text(0), row->text(1), emulation == Emulation::None);
        if (field.isEmpty())
            continue;
        if (emulation == Emulation::None) {
            CmdDoArgValue(PrinterCMD::Delete, PrinterCMD::Bitmaps, field);
            PollDeleteAnswer();
        }
        emulatedNames << field;
        // Deleting a QTreeWidgetItem also removes it from its tree. Rows whose field was refused
        // stay in the list.
        delete row;
    }
    for (const QString &line : DeleteImageLines(emulation, emulatedNames, dplCodes_))
        SendEmulationLine(line);
    if (!variant_.Reduced)
        GetSpace();
    CmdCloseSession();
}

// Print and delete-current need a selected row; this is checked before any session opens. The
// session is closed here after a print or a delete.
void TfrmDLFile::DoActive_Label(QPushButton *sender)
{
    if ((sender == btnPrintTmp || sender == btnDelCurTmp) && ListView1->currentItem() == nullptr)
        return;
    const BusyScope busy = busyScope();
    if (!CmdOpenSession())
        return;
    if (sender == btnGetAllTmp) {
        if (queryTemplateList())
            CmdCloseSession();
        return;
    }
    if (sender == btnPrintTmp)
        printTemplate();
    else
        deleteTemplates(sender == btnDelAllTmp);
    CmdCloseSession();
}

// Under TSPL the bare name goes into a raw print job; otherwise the name carries its storage
// prefix and goes to the labels print command.
void TfrmDLFile::printTemplate()
{
    QTreeWidgetItem *row = ListView1->currentItem();
    if (row == nullptr)
        return;
    const bool emulated = emulationFor(EmulationOperation::FileTemplateCommands) == Emulation::Tspl;
    const QString field = rowField(row->text(0), row->text(1), !emulated);
    if (field.isEmpty())
        return;
    if (emulated)
        rawPrint({FillCommand(CommandsOf(Emulation::Tspl)->PrintTemplate, {{"name", field}})});
    else
        CmdDoArgValue(PrinterCMD::Print, PrinterCMD::Labels, field);
}

// Deletes every row, or the current one, through the TSPL delete line or the labels delete
// command, and removes each row after its command is sent.
void TfrmDLFile::deleteTemplates(bool all)
{
    QList<QTreeWidgetItem *> rows;
    if (all) {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            rows << ListView1->topLevelItem(i);
    } else if (ListView1->currentItem() != nullptr) {
        rows << ListView1->currentItem();
    }
    const bool emulated = emulationFor(EmulationOperation::FileTemplateCommands) == Emulation::Tspl;
    for (QTreeWidgetItem *row : rows) {
        const QString field = rowField(row->text(0), row->text(1), !emulated);
        if (field.isEmpty())
            continue;
        if (emulated)
            SendEmulationLine(FillCommand(CommandsOf(Emulation::Tspl)->DeleteTemplate, {{"name", field}}));
        else
            CmdDoArgValue(PrinterCMD::Delete, PrinterCMD::Labels, field);
        delete row;
    }
}

// The list holds a single summary line, so deleting it removes the whole display after the delete
// commands have gone out.
void TfrmDLFile::DoActive_AutoTmp(QPushButton *sender)
{
    if ((sender == btnPrintAutoTmp || sender == btnDeleteAutoTmp) && lsbAutoTmp->currentItem() == nullptr)
        return;
    const BusyScope busy = busyScope();
    if (!CmdOpenSession())
        return;
    if (sender == btnGetAutoTmp) {
        if (queryAutoTemplateList(true))
            CmdCloseSession();
        return;
    }
    if (sender == btnSwitchAutoform) {
        switchAutoform();
    } else {
        forEachAutoTemplate(sender == btnPrintAutoTmp ? PrinterCMD::Print : PrinterCMD::Delete);
        if (sender == btnDeleteAutoTmp)
            delete lsbAutoTmp->currentItem();
    }
    CmdCloseSession();
}

// action is PrinterCMD::Print or PrinterCMD::Delete, compared by text. Under TSPL, the names from
// the last query are either gathered into one rawPrint call with 100 ms gaps or deleted line by
// line. Otherwise each entry of the stored answer gets its own command followed by a 100 ms wait.
void TfrmDLFile::forEachAutoTemplate(const char *action)
{
    if (emulationFor(EmulationOperation::FileTemplateCommands) == Emulation::Tspl) {
        const EmulationCommands &tspl = *CommandsOf(Emulation::Tspl);
        const bool print = QLatin1String(action) == QLatin1String(PrinterCMD::Print);
        QStringList jobs;
        for (const QString &name : autoTemplateNames_) {
            if (!AcceptListedName(name))
                continue;
            if (print)
                jobs << FillCommand(tspl.PrintTemplate, {{"name", name}});
            else
                SendEmulationLine(FillCommand(tspl.DeleteTemplate, {{"name", name}}));
        }
        if (print)
            rawPrint(jobs, AutoTemplateGapMs);
        return;
    }
    for (const QString &entry : StoredListEntries(autoTemplateAnswer_)) {
        const QString field = rowField(QString(), entry, false);
        if (field.isEmpty())
            continue;
        CmdDoArgValue(action, PrinterCMD::Autoform, field);
        WaitWithMessages(AutoTemplateGapMs);
    }
}

// An already open port (OtherPortOpen) counts as success. Each job is converted by ToAnsi and
// written, then followed by the gap. Clearing CmdSessionFlag records that the command session's
// port is now closed.
void TfrmDLFile::rawPrint(const QStringList &jobs, int gapMs)
{
    CurrentPrinter.LastPortResult = TsplPortOpen(CurrentPrinter.CurrentPort);
    if (CurrentPrinter.LastPortResult != 0 && CurrentPrinter.LastPortResult != LinkCode::OtherPortOpen) {
        ShowErrorBox(LinkFailureTextOf("_Err_OpenPort", CurrentPrinter.LastPortResult));
        return;
    }
    for (const QString &job : jobs) {
        WriteRaw(ToAnsi(job));
        WaitWithMessages(gapMs);
    }
    TsplPortClose();
    CmdSessionFlag = 0; // the session's port is closed
}

// The direction comes from the caption. When it is not the "on" text, the feature is switched on
// and the caption becomes the "on" text; otherwise it is switched off. The parameters are then
// saved, the port is closed, and the printer is reset.
void TfrmDLFile::switchAutoform()
{
    const QString on = UiText("FormDLFile_btnSwitchAutoform2");
    const bool switchOn = btnSwitchAutoform->text() != on;
    btnSwitchAutoform->setText(switchOn ? on : UiText("FormDLFile_btnSwitchAutoform1"));
    CmdSetValLower(PrinterCMD::AutoformSwitch, switchOn ? "on" : "off");
    CmdDo(PrinterCMD::SaveParam);
    WaitWithMessages(SaveParamWaitMs);
    CmdClosePort();
    // The closes above destroyed the printer object; reset_printer needs one.
    CurrentPrinter.LastPortResult = LinkPrinterCreate(CatalogueName(CatalogueModel::Kel5));
    CmdDo(PrinterCMD::ResetPrinter);
}

// The image buttons follow only whether the port is free; the template and auto-template buttons
// also need templatesOffered_.
void TfrmDLFile::updatePortControls()
{
    const bool free = IsFree();
    for (QPushButton *button : {btnGetAllImage, btnPrintImage, btnDelCurImage, btnDelAllImage})
        button->setEnabled(free);
    for (QPushButton *button : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp, btnGetAutoTmp, btnPrintAutoTmp,
                                btnDeleteAutoTmp, btnSwitchAutoform})
        button->setEnabled(free && templatesOffered_);
    // During a transfer the download button is its cancel button.
    btnDLFile->setEnabled(free || download_.IsCancellable());
}

// The reduced form: the file type cannot be chosen, the JOLM filter is used, and there is an image
// position field, but no emulation, printer object or template lists.
TfrmDLFile_Jolm::TfrmDLFile_Jolm(QWidget *parent) : TfrmDLFile(parent, Variant{true})
{
    setObjectName("TfrmDLFile_Jolm");
}
