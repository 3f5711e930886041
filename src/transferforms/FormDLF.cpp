/*
 * Font manager dialog: it lists the fonts stored on the printer, downloads a chosen font file,
 * deletes listed fonts and prints a test line with a listed font. Each action opens a command
 * session with CmdOpenSession and closes it at its end. GetSpace has to run first, because it
 * stores the PPL answer and, for DPL, the control codes that every later ChooseEmulation call and
 * DPL command read. Each operation asks ChooseEmulation for an emulation: None uses the printer's
 * own file commands with storage prefixes, and any other value fills that emulation's command
 * templates. Downloads run through the ThreadTransferDialog base: startDownload prepares a
 * DownloadState, and transferAllSent refreshes the list and capacity once everything is sent.
 */
#include "FormDLF.h"

#include "CommandChannel.h"
#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "EmulationExchange.h"
#include "FileManagerLogic.h"
#include "FontManagerLogic.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "LoadedModelLists.h"
#include "MessageBoxes.h"
#include "OptionLists.h"
#include "PrinterCmd.h"
#include "SmallRoutines.h"
#include "TransferWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace TransferWidgets;

namespace {
// Filter of the font open dialog in the "patterns|patterns" form, converted by QtFilter.
constexpr const char *FontFileFilter = "*.ttf;*.prtf;*.fnt|*.ttf;*.prtf;*.fnt";
// Code page stored as the data of the UTF-8 item; the test job is encoded with it when that item
// is chosen.
constexpr int Utf8CodePage = 65001;
constexpr int MaxTestTextLength = 255;

// Captions applied by key: control name and language key.
constexpr CaptionRow CaptionRows[] = {
    {"lblSelectFont", "FormDLF_lblSelectFont"},
    {"lblFontID", "FormDLFile_lblCarPosi"},
    {"lblProgressInfo_F", "FormDLF_ProgressInfo"},
    {"lblTestTextF", "FormDLF_lblTestTextF"},
    {"btnDeleteCurFont", "FormDLF_btnDeleteCurFont"},
    {"btnDeleteAllFont", "FormDLF_btnDeleteAllFont"},
    {"btnTestFont", "FormDLF_btnTestFont"},
    {"lblPrintableWidth", "FormPrintTextLabel_lblPrintableWidth"},
    {"lblWidth", "FormPrintTextLabel_lblPrintableWidth"},
    {"lblPrintableHeight", "FormPrintTextLabel_lblPrintableHeight"},
    {"lblHeight", "FormPrintTextLabel_lblPrintableHeight"},
    {"lblInternationalCharacter", "FormDLF_lblInternationalCharacter"},
    {"lblYPosition", "FormPrintTextLabel_lblDRowOffset"},
    {"lblXPosition", "FormPrintTextLabel_lblDColumnOffset"},
};

// Keys read elsewhere in the dialog.
constexpr const char *OtherKeys[] = {
    "FormDLF_Caption",        "FormDownloadFont_lblSelectFile", "FormDLF_gpbLanguage", "FormMain_Label_doubleByte",
    "FormDLFile_cmbLakeBoart1", "FormDLFile_cmbLakeBoart2",     "FormDLF_lvFontsItem0", "FormDLF_lvFontsItem1",
    "FormDLF_SpaceInfo",      "FormDLF_DLI2",                   "msgDL",                "msgCC",
    "mNoSP",                  "FormGDL_ErrIO",                  "msgASCIIFileName",     "msgFileNameChars",
    DplFieldRefusal,          ZplTextRefusal,
};

// Form texts that are no language's words.
constexpr const char *DplSizeRange = "(1-999)mm";
constexpr const char *OffsetRange = "(1-9999)";
constexpr const char *FontIdRange = "( 51-99, 9A-9Z, 9a-9z)";

QLabel *labelWithText(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = MakeLabel(parent, name);
    label->setText(text);
    return label;
}

// The current printer's display name and model, which ChooseEmulation decides by.
PrinterModelNames selectedNames()
{
    return {CurrentPrinter.CurrentDisplayName, CurrentPrinter.CurrentModel};
}

// Text that is no number gives 0.
int toInt(const QLineEdit *edit)
{
    return edit->text().trimmed().toInt();
}
} // namespace

// Every language key the dialog reads, built on the first call and kept.
const QStringList &TfrmDLF::TextKeys()
{
    static const QStringList keys = CaptionKeys(CaptionRows, OtherKeys);
    return keys;
}

TfrmDLF::TfrmDLF(QWidget *parent) : ThreadTransferDialog(parent)
{
    setObjectName("TfrmDLF");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
}

void TfrmDLF::buildControls()
{
    lblSelectFont = MakeLabel(this, "lblSelectFont");
    txtFilePath_F = new QLineEdit(this);
    txtFilePath_F->setObjectName("txtFilePath_F");
    txtFilePath_F->setReadOnly(true);
    txtFilePath_F->setMinimumWidth(260);
    Button2 = MakeNamed<QPushButton>(this, "Button2");
    Button2->setText("...");
    btnDLFont = MakeNamed<QPushButton>(this, "btnDLFont");
    lblFontID = MakeLabel(this, "lblFontID");
    cmbFontID = MakeCombo(this, "cmbFontID");
    cmbFontID->setEnabled(false);
    fontID = MakeLabel(this, "fontID");
    // The DPL font ID starts at 51, the first value of the range shown next to it, and takes at
    // most two characters.
    txtId = new QLineEdit("51", this);
    txtId->setObjectName("txtId");
    txtId->setMaxLength(2);
    txtId->setMaximumWidth(txtId->fontMetrics().horizontalAdvance("WWWW"));
    Label5 = labelWithText(this, "Label5", FontIdRange);
    lblProgressInfo_F = MakeLabel(this, "lblProgressInfo_F");
    proDLFont = new QProgressBar(this);
    proDLFont->setObjectName("proDLFont");
    proDLFont->setTextVisible(false);
    Label1 = MakeLabel(this, "Label1");
    Label2 = MakeLabel(this, "Label2");
    lblSpace_Font = MakeLabel(this, "lblSpace_Font");
    lvFonts = MakeListView(this, "lvFonts");
    btnDeleteCurFont = MakeNamed<QPushButton>(this, "btnDeleteCurFont");
    btnDeleteAllFont = MakeNamed<QPushButton>(this, "btnDeleteAllFont");

    lblTestTextF = MakeLabel(this, "lblTestTextF");
    rtTestText = new QLineEdit(this);
    rtTestText->setObjectName("rtTestText");
    rtTestText->setMaxLength(MaxTestTextLength);
    lblPrintableWidth = MakeLabel(this, "lblPrintableWidth");
    txtPrintableWidth = MakeDigitsEdit(this, "txtPrintableWidth", "30", 4);
    lblMultiple1 = MakeLabel(this, "lblMultiple1");
    lblPrintableHeight = MakeLabel(this, "lblPrintableHeight");
    txtPrintableHeigh = MakeDigitsEdit(this, "txtPrintableHeigh", "30", 4);
    lblMultiple2 = labelWithText(this, "lblMultiple2", "(10-210)mm");
    lblWidth = MakeLabel(this, "lblWidth");
    txtWidth = MakeDigitsEdit(this, "txtWidth", "100", 3);
    tipWidth = labelWithText(this, "tipWidth", DplSizeRange);
    lblHeight = MakeLabel(this, "lblHeight");
    txtHeight = MakeDigitsEdit(this, "txtHeight", "80", 3);
    tipHeight = labelWithText(this, "tipHeight", DplSizeRange);
    lblYPosition = MakeLabel(this, "lblYPosition");
    txtYPosition = MakeDigitsEdit(this, "txtYPosition", "20", 4);
    tipYPosition = labelWithText(this, "tipYPosition", OffsetRange);
    lblXPosition = MakeLabel(this, "lblXPosition");
    txtXPosition = MakeDigitsEdit(this, "txtXPosition", "20", 4);
    tipXPosition = labelWithText(this, "tipXPosition", OffsetRange);
    gpbLanguage = new QGroupBox(this);
    gpbLanguage->setObjectName("gpbLanguage");
    cbxLanguage = new QCheckBox(gpbLanguage);
    cbxLanguage->setObjectName("cbxLanguage");
    PlaceCheckBoxInTitle(gpbLanguage, cbxLanguage);
    lblInternationalCharacter = MakeLabel(gpbLanguage, "lblInternationalCharacter");
    cmbInternationalCharacter = MakeCombo(gpbLanguage, "cmbInternationalCharacter");
    cmbInternationalCharacter->setEnabled(false);
    btnTestFont = MakeNamed<QPushButton>(this, "btnTestFont");

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(lblSelectFont);
    fileRow->addWidget(txtFilePath_F, 1);
    fileRow->addWidget(Button2);
    fileRow->addWidget(btnDLFont);
    auto *storageRow = new QHBoxLayout;
    storageRow->addWidget(lblFontID);
    storageRow->addWidget(cmbFontID);
    storageRow->addSpacing(12);
    storageRow->addWidget(fontID);
    storageRow->addWidget(txtId);
    storageRow->addWidget(Label5);
    storageRow->addStretch();
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(lblProgressInfo_F);
    progressRow->addWidget(proDLFont, 1);
    progressRow->addWidget(Label1);
    progressRow->addWidget(Label2);
    auto *listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(btnDeleteCurFont);
    listButtons->addWidget(btnDeleteAllFont);

    // Label, edit and range of each size and offset, two to a row.
    auto *sizes = new QGridLayout;
    // Grid columns from 3 onward shift one to the right, leaving column 3 as a 12-pixel gap
    // between the two fields of a row; column 7 takes the spare width.
    QWidget *const sizeRows[][6] = {
        {lblPrintableWidth, txtPrintableWidth, lblMultiple1, lblPrintableHeight, txtPrintableHeigh, lblMultiple2},
        {lblWidth, txtWidth, tipWidth, lblHeight, txtHeight, tipHeight},
        {lblYPosition, txtYPosition, tipYPosition, lblXPosition, txtXPosition, tipXPosition},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
            sizes->addWidget(sizeRows[row][column], row, column + (column >= 3 ? 1 : 0));
    sizes->setColumnMinimumWidth(3, 12);
    sizes->setColumnStretch(7, 1);
    auto *languageLayout = new QHBoxLayout(gpbLanguage);
    languageLayout->addWidget(lblInternationalCharacter);
    languageLayout->addWidget(cmbInternationalCharacter);
    languageLayout->addStretch();
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(lblTestTextF);
    testRow->addWidget(rtTestText, 1);
    testRow->addWidget(btnTestFont);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(storageRow);
    layout->addLayout(progressRow);
    layout->addWidget(lblSpace_Font);
    layout->addWidget(lvFonts, 1);
    layout->addLayout(listButtons);
    layout->addLayout(sizes);
    layout->addWidget(gpbLanguage);
    layout->addLayout(testRow);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnDLFont, &QPushButton::clicked, this, [this] { btnDLFontClick(); });
    connect(btnDeleteCurFont, &QPushButton::clicked, this, [this] { btnDeleteCurFontClick(false); });
    connect(btnDeleteAllFont, &QPushButton::clicked, this, [this] { btnDeleteCurFontClick(true); });
    connect(btnTestFont, &QPushButton::clicked, this, [this] { btnTestFontClick(); });
    connect(lvFonts, &QTreeWidget::itemClicked, this, [this] { lvFontsClick(); });
    connect(cbxLanguage, &QCheckBox::clicked, this, [this] { cbxLanguageClick(); });
    // Leaving any size or offset edit clamps its value to its range through CheckValue.
    for (QLineEdit *edit : {txtPrintableWidth, txtPrintableHeigh, txtYPosition, txtXPosition, txtWidth, txtHeight})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { CheckValue(edit); });

    // Hands the download button, the progress bar and the progress labels to the transfer base.
    setTransferControls({btnDLFont, proDLFont, lblProgressInfo_F, Label1, Label2});
    // The capacity line stays hidden until GetSpace gets an answer, and the DPL-only controls
    // until showComponents finds DPL.
    lblSpace_Font->setVisible(false);
    showDplControls(false);
    updatePortControls();
}

void TfrmDLF::LanguageIni()
{
    setWindowTitle(UiText("FormDLF_Caption"));
    ApplyCaptions(this, CaptionRows);
    cmbFontID->clear();
    // These two captions are the storage texts rows are filled with, and StoragePrefixOf later
    // compares against them.
    cmbFontID->addItems({UiText("FormDLFile_cmbLakeBoart1"), UiText("FormDLFile_cmbLakeBoart2")});
    lvFonts->setHeaderLabels({UiText("FormDLF_lvFontsItem0"), UiText("FormDLF_lvFontsItem1")});
    fontID->setText(UiText("FormDownloadFont_lblSelectFile").mid(2, 4) + "ID:");
    gpbLanguage->setTitle(CheckBoxTitleGap + UiText("FormDLF_gpbLanguage"));
    cmbInternationalCharacter->clear();
    // Only UTF-8 is offered here; showComponents replaces it with the double-byte item for DPL.
    cmbInternationalCharacter->addItem("UTF-8", Utf8CodePage);
    Label1->setText("0");
    setDownloadCaption(false);

    QString modelWidth;
    GetModelPaperWidth(modelWidth);
    // The model's paper width becomes the upper bound of the hint, so a width of 104 gives
    // "(10-104)mm".
    lblMultiple1->setText(QString("(10-*)mm").replace("*", modelWidth));
    const bool tspl = CurrentPrinter.CurrentProtocolType == 1;
    // The printable width and height rows, the ones the TSPL job fills in, are shown only for
    // protocol type 1.
    SetVisible({lblPrintableWidth, txtPrintableWidth, lblMultiple1, lblPrintableHeight, txtPrintableHeigh, lblMultiple2},
               tspl);
    rtTestText->setEnabled(testPrintOffered());
}

// Order matters: GetSpace reads the PPL answer and the DPL codes that GetAllFonts and
// showComponents pass on. When no session opens, the list and capacity stay empty, but the combos
// and window are still fitted.
void TfrmDLF::FormShow()
{
    raise();
    LanguageIni();
    ApplyLanguageFont(this);
    const BusyScope busy = busyScope();
    if (CmdOpenSession()) {
        GetSpace();
        GetAllFonts();
        showComponents();
        // Selects the second storage, the one downloads go to.
        cmbFontID->setCurrentIndex(1);
        CmdCloseSession();
    }
    for (QComboBox *combo : findChildren<QComboBox *>())
        FitComboToItems(combo);
    adjustSize(); // the window opened before its texts were known
}

// Test print is offered only for protocol types 1 and 4.
bool TfrmDLF::testPrintOffered() const
{
    const int type = CurrentPrinter.CurrentProtocolType;
    return type == 1 || type == 4;
}

// The storage captions in combo order: index 0 stands for R_ storage and index 1 for E_.
QStringList TfrmDLF::storageTexts() const
{
    return {cmbFontID->itemText(0), cmbFontID->itemText(1)};
}

// Goes through OpenCapacityPort, which reuses a session already holding the port. It returns false
// when the port does not open or the capacity answer is unusable, and the label then stays as it
// was. The PPL answer is stored even when the capacity query fails.
bool TfrmDLF::GetSpace()
{
    if (!OpenCapacityPort())
        return false;
    CmdGetVal(PrinterCMD::Ppl, pplAnswer_);
    // Control codes are asked for only when font controls run as DPL; otherwise dplCodes_ keeps
    // its previous value.
    if (ChooseEmulation(EmulationOperation::FontControls, selectedNames(), pplAnswer_) == Emulation::Dpl) {
        QString codes;
        CmdGetVal(PrinterCMD::ControlCodes, codes);
        dplCodes_ = DplControlCodesOf(codes);
    }
    CapacityAnswer answer;
    // Pending input is drained first, so the capacity answers are not read from earlier replies.
    if (!QueryCapacity(true, answer))
        return false;
    lblSpace_Font->setText(CapacityText(answer));
    lblSpace_Font->setVisible(true);
    return true;
}

// Emulated printers answer bare names through QueryEmulationList, and no answer leaves the list as
// it was. Other printers answer a prefixed list that ParseStoredFileList splits into storage and
// name.
void TfrmDLF::GetAllFonts()
{
    const Emulation emulation = ChooseEmulation(EmulationOperation::FontCommands, selectedNames(), pplAnswer_);
    if (emulation != Emulation::None) {
        if (const std::optional<QStringList> names = QueryEmulationList(CommandsOf(emulation)->FontList, dplCodes_))
            fillEmulatedRows(*names);
        return;
    }
    QString answer;
    CmdGetVal(PrinterCMD::Fonts, answer);
    if (!answer.isEmpty())
        FillRows(lvFonts, ParseStoredFileList(answer, storageTexts()));
}

// Emulated lists carry no storage, so every row goes under the second caption, and later deletes
// and tests map it to E_.
void TfrmDLF::fillEmulatedRows(const QStringList &names)
{
    QList<StoredFileRow> rows;
    for (const QString &name : names)
        rows.append({cmbFontID->itemText(1), name});
    FillRows(lvFonts, rows);
}

// Works from the stored PPL answer, so it has to follow GetSpace. For DPL the printable sizes
// switch to 1-999 mm with three digits and 10 mm each, and the character set becomes the single
// double-byte item with data 0.
void TfrmDLF::showComponents()
{
    dplControls_ = ChooseEmulation(EmulationOperation::FontControls, selectedNames(), pplAnswer_) == Emulation::Dpl;
    showDplControls(dplControls_);
    if (!dplControls_)
        return;
    lblMultiple1->setText(DplSizeRange);
    lblMultiple2->setText(DplSizeRange);
    for (QLineEdit *edit : {txtPrintableWidth, txtPrintableHeigh}) {
        edit->setMaxLength(3);
        edit->setText("10");
    }
    cmbInternationalCharacter->clear();
    cmbInternationalCharacter->addItem(UiText("FormMain_Label_doubleByte"), 0);
}

void TfrmDLF::showDplControls(bool visible)
{
    SetVisible({lblWidth, txtWidth, tipWidth, lblHeight, txtHeight, tipHeight, lblYPosition, txtYPosition, tipYPosition,
                lblXPosition, txtXPosition, tipXPosition, fontID, txtId, Label5},
               visible);
}

void TfrmDLF::Button2Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QtFilter(FontFileFilter));
    if (!path.isEmpty())
        AcceptChosenFile(path);
}

// Only the file name, without its folder, is checked, with no length limit; a refused file leaves
// the previous name and path in place.
void TfrmDLF::AcceptChosenFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString refusal = CheckChosenFileName(name, false);
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return;
    }
    fileName_ = name;
    txtFilePath_F->setText(path);
}

// A click during a transfer is taken by cancelClicked, and nothing starts without a chosen path.
void TfrmDLF::btnDLFontClick()
{
    if (cancelClicked() || txtFilePath_F->text().isEmpty())
        return;
    startDownload();
}

// Steps run in order: session, file open, free space for the raw file, the name check, then either
// the emulation buffer with a second space check or the native preamble, and only then the
// transfer. Every failure after the session opens goes through downloadFailed.
void TfrmDLF::startDownload()
{
    setBusy(true);
    setDownloadCaption(true);
    if (!CmdOpenSession()) {
        setDownloadCaption(false);
        setBusy(false);
        return;
    }
    QFile file(txtFilePath_F->text());
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(CommonText("_Err_FileNotExist"));
        downloadFailed();
        return;
    }
    // A font the printer has no room for is refused without being read.
    if (refuseFreeSpace(file.size())) {
        downloadFailed();
        return;
    }
    const QByteArray font = file.readAll();
    const Emulation emulation = ChooseEmulation(EmulationOperation::FontDownload, selectedNames(), pplAnswer_);
    const QString storedName = EmulationFontName(emulation, fileName_);
    // DPL stores the font under the ID typed in txtId followed by the emulation's font name, and
    // that combined text is what goes into the command.
    const QString field = emulation == Emulation::Dpl ? txtId->text() + storedName : storedName;
    // The native path is not checked here, because its name passed CheckChosenFileName when the
    // file was chosen and its prefix is fixed.
    if (emulation != Emulation::None && !AcceptListedName(field)) {
        downloadFailed();
        return;
    }
    auto state = std::make_shared<DownloadState>();
    if (emulation != Emulation::None) {
        // The buffer built from name, ID, font and control codes can differ in size from the file,
        // so free space is checked again for it.
        const QByteArray buffer = FontDownloadBytes(emulation, storedName, txtId->text(), font, dplCodes_);
        if (refuseFreeSpace(buffer.size())) {
            downloadFailed();
            return;
        }
        // The emulation buffer is cut into EmulationSliceSize pieces, while the native font goes
        // as read after its preamble.
        state->FillSlices(buffer, EmulationSliceSize);
    } else {
        if (!SendFilePreamble(PrinterCMD::Fonts, DownloadStoragePrefix + fileName_)) {
            ShowErrorBox(UiText("FormGDL_ErrIO"));
            downloadFailed();
            return;
        }
        state->Fill(font);
    }
    // Kept for transferAllSent, which rereads the list the same way the download went.
    sliceEmulation_ = emulation;
    startTransfer(state, emulation == Emulation::None ? FontManagerTiming : SliceTiming);
}

// FreeSpace holds the last remaining capacity QueryCapacity parsed. With 4096 free, a 5000-byte
// font gets the mNoSP box, and exactly 4096 bytes pass.
bool TfrmDLF::refuseFreeSpace(qsizetype bytes)
{
    if (FreeSpace.load() >= bytes)
        return false;
    ShowWarningTitled(BoxKind::Error, UiText("mNoSP"));
    return true;
}

// Rereads the list, updates the capacity, and only then closes the session and shows success. When
// the emulated refresh fails, it returns early without the success box.
void TfrmDLF::transferAllSent()
{
    if (sliceEmulation_ != Emulation::None) {
        if (!refreshAfterSlices())
            return;
    } else {
        QString answer;
        CmdGetVal(PrinterCMD::Fonts, answer);
        if (!answer.isEmpty())
            FillRows(lvFonts, ParseStoredFileList(answer, storageTexts()));
    }
    GetSpace();
    setDownloadCaption(false);
    CmdCloseSession();
    ShowInfoBox(CommonText("_DownloadSuccess"));
}

bool TfrmDLF::refreshAfterSlices()
{
    const ListQuery &query = CommandsOf(sliceEmulation_)->FontListAfterDownload;
    const QString answer = ListAnswer(query, dplCodes_);
    const std::optional<QStringList> names = ParseEmulationList(query.Rule, answer, dplCodes_);
    // For DPL the answer has to contain the typed ID and parse to a list; otherwise the download
    // counts as failed, the transfer is cancelled and the session closed.
    if (sliceEmulation_ == Emulation::Dpl && (!answer.contains(txtId->text()) || !names)) {
        ShowErrorBox(UiText("FormGDL_ErrIO"));
        download_.Cancel();
        CmdCloseSession();
        return false;
    }
    if (!names)
        return false; // the printer gave no list: the transfer's end is not confirmed
    fillEmulatedRows(*names);
    return true;
}

// all is false for Delete and true for Delete All. Each row is deleted on the printer and then
// removed from the tree. A row whose name is refused stays listed while the others go on, and
// capacity is reread at the end in the same session.
void TfrmDLF::btnDeleteCurFontClick(bool all)
{
    QList<QTreeWidgetItem *> rows;
    if (all) {
        for (int i = 0; i < lvFonts->topLevelItemCount(); ++i)
            rows << lvFonts->topLevelItem(i);
    } else if (lvFonts->currentItem() != nullptr) {
        rows << lvFonts->currentItem();
    } else {
        return;
    }
    const BusyScope busy = busyScope();
    if (!CmdOpenSession())
        return;
    const Emulation emulation = ChooseEmulation(EmulationOperation::FontCommands, selectedNames(), pplAnswer_);
    for (QTreeWidgetItem *row : rows) {
        const QString name = row->text(1);
        if (emulation != Emulation::None) {
            // DPL names go through DplRowName to become the command field; other emulations send
            // the name as listed.
            const QString field = emulation == Emulation::Dpl ? DplRowName(name) : name;
            if (!AcceptListedName(field))
                continue;
            SendEmulationLine(FillCommand(CommandsOf(emulation)->DeleteFont, {{"name", field}}, dplCodes_));
        } else {
            // Native deletes name the storage by a prefix taken from the row's storage caption, so
            // a second-storage row "a" becomes "E_a".
            const QString field = StoragePrefixOf(row->text(0), storageTexts()) + name;
            if (!AcceptListedName(field))
                continue;
            CmdDoArgValue(PrinterCMD::Delete, PrinterCMD::Fonts, field);
            // Waits for the printer's OK before the next delete; the poll's result does not stop
            // the loop.
            PollDeleteAnswer();
        }
        // Deleting the item also removes it from lvFonts.
        delete row;
    }
    GetSpace();
    CmdCloseSession();
}

// Needs a selected row and a protocol type that offers test print. The prefixed name is checked
// before any input is gathered, because the ZPL job puts prefix and font into its command.
void TfrmDLF::btnTestFontClick()
{
    QTreeWidgetItem *row = lvFonts->currentItem();
    if (!testPrintOffered() || row == nullptr)
        return;
    const BusyScope busy = busyScope();
    if (!CmdOpenSession())
        return;
    FontTestInput input;
    input.Font = row->text(1);
    input.Prefix = StoragePrefixOf(row->text(0), storageTexts());
    if (!AcceptListedName(input.Prefix + input.Font)) {
        CmdCloseSession();
        return;
    }
    // The double-byte choice is recognised by the combo's caption, which exists only after
    // showComponents found DPL.
    const bool doubleByteChosen = cbxLanguage->isChecked() &&
                                  cmbInternationalCharacter->currentText() == UiText("FormMain_Label_doubleByte");
    // When the model is in the Quv1_PrintFontText list, read from the parameter set at this
    // moment, FontTestJob picks the Quv1 ZPL job first.
    input.Quv1Model = IsInCommaList(CurrentPrinter.CurrentModel, ReadParamSetListNow("Quv1_PrintFontText"));
    input.Emulated = ChooseEmulation(EmulationOperation::FontTestPrint, selectedNames(), pplAnswer_);
    input.ProtocolType = CurrentPrinter.CurrentProtocolType;
    input.Text = rtTestText->text();
    input.PrintableWidth = txtPrintableWidth->text();
    input.PrintableHeight = txtPrintableHeigh->text();
    input.PaperWidth = toInt(txtWidth);
    input.PaperHeight = toInt(txtHeight);
    input.Row = toInt(txtYPosition);
    input.Column = toInt(txtXPosition);
    input.DoubleByte = doubleByteChosen;
    input.Codes = dplCodes_;
    const FontTestJobChoice job = FontTestJob(input);
    if (job.Refusal != nullptr) {
        ShowErrorBox(UiText(job.Refusal));
        CmdCloseSession();
        return;
    }
    std::optional<int> codePage;
    // A code page is used only with the checkbox on, an item selected and no double-byte choice.
    // The item's data, such as 65001 for UTF-8, then encodes the job; otherwise it goes out as
    // ANSI.
    if (cbxLanguage->isChecked() && cmbInternationalCharacter->currentIndex() >= 0 && !doubleByteChosen)
        codePage = cmbInternationalCharacter->currentData().toInt();
    if (!WriteRaw(FontTestJobBytes(job.Job, codePage))) {
        ShowErrorBox(CommonText("_Err_WriteData"));
        return; // the session stays open
    }
    CmdCloseSession();
}

// A row click enables Test only when test print is offered and no transfer holds the port.
void TfrmDLF::lvFontsClick()
{
    btnTestFont->setEnabled(testPrintOffered() && IsFree());
}

// Turning the checkbox on selects the first character set when none is selected, so the test print
// finds one.
void TfrmDLF::cbxLanguageClick()
{
    cmbInternationalCharacter->setEnabled(cbxLanguage->isChecked());
    if (cbxLanguage->isChecked() && cmbInternationalCharacter->currentIndex() < 0)
        cmbInternationalCharacter->setCurrentIndex(0);
}

// Width edits share one range, height edits another, and offsets the third; with the DPL controls
// shown both size ranges are 1-999. Outside DPL, a width of "5" on a model width of 104 becomes
// "10", and an empty offset becomes "1".
void TfrmDLF::CheckValue(QLineEdit *edit)
{
    QString modelWidth;
    GetModelPaperWidth(modelWidth);
    FontField field = FontField::Offset;
    if (edit == txtPrintableWidth || edit == txtWidth)
        field = FontField::PrintableWidth;
    else if (edit == txtPrintableHeigh || edit == txtHeight)
        field = FontField::PrintableHeight;
    edit->setText(ClampedField(edit->text(), FontFieldRange(field, dplControls_, modelWidth.toInt())));
}

// Delete, file choice and Test need a free port, and Test also needs test print to be offered.
void TfrmDLF::updatePortControls()
{
    const bool free = IsFree();
    for (QPushButton *button : {btnDeleteCurFont, btnDeleteAllFont, Button2})
        button->setEnabled(free);
    btnTestFont->setEnabled(free && testPrintOffered());
    // During a transfer the download button is its cancel button.
    btnDLFont->setEnabled(free || download_.IsCancellable());
}
