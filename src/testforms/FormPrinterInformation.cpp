/*
 * Builds a dialog that shows three caption and value label pairs for the current printer:
 * production date, print length and firmware version. Construction builds the rows, sets the texts
 * and lays them out, in that order. The first show clears the values, reads them from the printer
 * in one blocking call, fills them in and lays out again so the value column fits the new texts.
 * The production-date row shows only when DecidePrinterInfoRows allows it for the current display
 * name and model.
 */
#include "FormPrinterInformation.h"

#include "CurrentPrinter.h"
#include "DialogControls.h"
#include "HiddenModes.h"
#include "LanguageFont.h"
#include "LanguageTexts.h"
#include "PrinterInformation.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {
constexpr int Margin = 8;
constexpr int ColumnGap = 12;
constexpr int MinValueWidth = 160;
// Row tops are i * 26, so 0, 26 and 52, with the panel's bottom at 52 plus one row height.
constexpr int DesignedRowPitch = 26; // developer mode keeps the rows at these places

} // namespace

T_frmPrinterInformation::T_frmPrinterInformation(QWidget *parent) : QDialog(parent)
{
    setObjectName("T_frmPrinterInformation");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    pnlPrinterInformation = new QFrame(this);
    pnlPrinterInformation->setObjectName("pnlPrinterInformation");
    pnlPrinterInformation->setFrameShape(QFrame::NoFrame);
    lblProduceDate = MakeLabel(pnlPrinterInformation, "lblProduceDate");
    lblProduceDateV = MakeLabel(pnlPrinterInformation, "lblProduceDateV");
    lblPrintLength = MakeLabel(pnlPrinterInformation, "lblPrintLength");
    lblPrintLengthV = MakeLabel(pnlPrinterInformation, "lblPrintLengthV");
    lblFirmwareVer = MakeLabel(pnlPrinterInformation, "lblFirmwareVer");
    lblFirmwareVerV = MakeLabel(pnlPrinterInformation, "lblFirmwareVerV");
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, &T_frmPrinterInformation::btnCloseClick);
    FormCreate();
}

void T_frmPrinterInformation::FormCreate()
{
    buildRows();
    setTexts();
    layOut();
}

void T_frmPrinterInformation::buildRows()
{
    for (QLabel *value : {lblProduceDateV, lblPrintLengthV, lblFirmwareVerV})
        value->clear();
    // Clearing first keeps rows from an earlier build from piling up in the manager.
    Rows.ClearRows();
    const PrinterInfoRows decided =
        DecidePrinterInfoRows(CurrentPrinter.CurrentDisplayName, CurrentPrinter.CurrentModel);
    ShowProduceDate = decided.ShowProduceDate;
    // Each row ties a caption to its value, so the row manager moves both labels together and can
    // leave out the production-date row.
    const struct {
        QLabel *caption;
        QLabel *value;
        bool visible;
    } rows[] = {{lblProduceDate, lblProduceDateV, ShowProduceDate},
                {lblPrintLength, lblPrintLengthV, true},
                {lblFirmwareVer, lblFirmwareVerV, true}};
    for (const auto &row : rows) {
        auto entry = std::make_unique<TObj_Ult_PrtPara>();
        entry->AddControl(row.caption);
        entry->AddControl(row.value);
        entry->RowName = row.caption->objectName();
        entry->IsVisible = row.visible ? 1 : 0;
        Rows.AddRow(std::move(entry));
    }
    // The model-chosen caption key is kept on the label because setTexts, which runs after this,
    // reads it from there.
    lblPrintLength->setProperty("captionKey", decided.PrintLengthCaptionKey);
}

void T_frmPrinterInformation::setTexts()
{
    setWindowTitle(UiText("FormPrinterInformation_Caption"));
    lblProduceDate->setText(UiText("FormPrinterInformation_lblProduceDate"));
    lblPrintLength->setText(UiText(lblPrintLength->property("captionKey").toString()));
    lblFirmwareVer->setText(LangString("Lang_All_00210351_11") + LangString("Lang_All_00010002_11"));
    btnClose->setText(CommonText("_Close"));
}

void T_frmPrinterInformation::layOut()
{
    QLabel *captions[] = {lblProduceDate, lblPrintLength, lblFirmwareVer};
    QLabel *values[] = {lblProduceDateV, lblPrintLengthV, lblFirmwareVerV};
    int captionWidth = 0;
    // The value column is never narrower than 160, so an empty value before the read still leaves
    // room.
    int valueWidth = MinValueWidth;
    int rowHeight = 0;
    for (const QLabel *caption : captions) {
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
        rowHeight = std::max(rowHeight, caption->sizeHint().height());
    }
    for (const QLabel *value : values)
        valueWidth = std::max(valueWidth, value->sizeHint().width());
    for (int i = 0; i < 3; ++i) {
        const int designedTop = i * DesignedRowPitch;
        captions[i]->setGeometry(0, designedTop, captionWidth, rowHeight);
        values[i]->setGeometry(captionWidth + ColumnGap, designedTop, valueWidth, rowHeight);
    }
    // Every row gets the same height, the tallest caption's hint, so the manager stacks the rows
    // evenly.
    for (const auto &row : Rows.Rows)
        row->RowHeight = rowHeight;

    // Example: with a row height of 17, bottom is 52 + 17 = 69. Outside developer mode the row
    // manager arranges the rows from top 0 with this bottom; in developer mode the rows stay at
    // their designed tops.
    int bottom = 2 * DesignedRowPitch + rowHeight; // the designed panel
    if (!IsDebugMode())
        Rows.ArrangeRows(0, bottom);
    pnlPrinterInformation->setGeometry(Margin, Margin, captionWidth + ColumnGap + valueWidth, bottom);
    const QSize button = btnClose->sizeHint();
    const int clientWidth = 2 * Margin + pnlPrinterInformation->width();
    // With the panel at y 8 and height 69, its bottom() is 76, so the button goes at 76 + 1 + 6 =
    // 83, right-aligned 8 pixels inside the client width.
    btnClose->setGeometry(clientWidth - Margin - button.width(), pnlPrinterInformation->geometry().bottom() + 1 + 6,
                          button.width(), button.height());
    // The dialog keeps exactly this size, with 6 pixels below the button.
    setFixedSize(clientWidth, btnClose->geometry().bottom() + 1 + 6);
}

void T_frmPrinterInformation::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The read happens only on the first show; later shows keep the values already read.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void T_frmPrinterInformation::FormShow()
{
    ApplyLanguageFont(this);
    // Cleared before the first layOut so the read starts with empty values and the minimum value
    // width.
    for (QLabel *value : {lblProduceDateV, lblPrintLengthV, lblFirmwareVerV})
        value->clear();
    layOut();
    // The close button would end the dialog in the middle of the exchange.
    btnClose->setEnabled(false);
    PrinterInfoValues values;
    ReadPrinterInformation(ShowProduceDate, values);
    btnClose->setEnabled(true);
    // When the date is not shown, both of its labels are hidden, not just left empty.
    if (ShowProduceDate) {
        lblProduceDateV->setText(values.ProduceDate);
    } else {
        lblProduceDate->hide();
        lblProduceDateV->hide();
    }
    lblPrintLengthV->setText(values.PrintLength);
    lblFirmwareVerV->setText(values.FirmwareVersion);
    // Laid out again because the value hints have grown with the read texts.
    layOut();
}

void T_frmPrinterInformation::btnCloseClick()
{
    close();
}
