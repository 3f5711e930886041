/*
 * Shows the printers found on the network and lets the user pick one. The scan button clears the
 * list and runs one discovery scan, adding a row for each reply as it arrives. While the scan
 * runs, all three buttons are disabled and both Escape and closing the window are ignored.
 * Clicking a row marks it and stores its IP in ChosenIp. Close clears ChosenIp, while OK accepts
 * with whatever ChosenIp holds.
 */
#include "DiscoveryDialog.h"

#include "DialogControls.h"
#include "LanguageFont.h"
#include "MessageBoxes.h"
#include "NetworkDiscovery.h"
#include "LanguageTexts.h"
#include "Waits.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by row clicks and cleared by the Close button; OK leaves it as the last click set it.
QString ChosenIp;

namespace {
// Column indexes of the list: the chosen marker, the printer name and its IP text.
enum Column { MarkerColumn, NameColumn, IpColumn };
constexpr const char *ChosenMarker = "[-]";
// The pause, with events still handled, that follows a successful scan before the buttons come
// back.
constexpr int FinalWaitMs = 500;
} // namespace

TForm13::TForm13(QWidget *parent) : QDialog(parent)
{
    setObjectName("TForm13");
    lvPortList = new QTreeWidget(this);
    lvPortList->setObjectName("lvPortList");
    lvPortList->setColumnCount(3);
    lvPortList->setRootIsDecorated(false);
    // Selection takes whole rows, one at a time, with no editing in place, so a click yields at
    // most one row whose IP can be read.
    lvPortList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPortList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPortList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPortList->setColumnWidth(MarkerColumn, 28);
    lvPortList->setColumnWidth(NameColumn, 120);
    lvPortList->setColumnWidth(IpColumn, 100);

    btnFW = new QPushButton(this);
    btnFW->setObjectName("btnFW");
    btnOpen = new QPushButton(this);
    btnOpen->setObjectName("btnOpen");
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnFW);
    buttons->addStretch();
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvPortList);
    layout->addLayout(buttons);
    resize(300, 320);

    connect(btnFW, &QPushButton::clicked, this, &TForm13::btnFWClick);
    connect(lvPortList, &QTreeWidget::itemClicked, this, &TForm13::lvPortListClick);
    connect(btnOpen, &QPushButton::clicked, this, &TForm13::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &TForm13::btnCloseClick);
    DisarmDefaultButtons(this);
    FormCreate();
}

void TForm13::FormCreate()
{
    setWindowTitle(UiText("FormDLFile_btnIPMessage"));
    btnFW->setText(UiText("FormDLFile_btnScanPrinter"));
    btnOpen->setText(UiText("FormPrinterManage_btnOK"));
    btnClose->setText(UiText("Lang00010023"));
    lvPortList->setHeaderLabels({QString(), UiText("FormMain_Label_PrinterName"), "IP"});
}

void TForm13::showEvent(QShowEvent *event)
{
    // Applied on every show, before the base class handles the event.
    ApplyLanguageFont(this);
    QDialog::showEvent(event);
}

void TForm13::btnFWClick()
{
    if (scanning_)
        return;
    // The scan's waits handle events: nothing may start a second scan or
    // close the dialog under it.
    scanning_ = true;
    for (QPushButton *button : {btnFW, btnOpen, btnClose})
        button->setEnabled(false);
    lvPortList->clear();
    // Each reply becomes a new row as it arrives, with an empty marker column.
    const DiscoveryScanResult result = RunDiscoveryScan(ReadDiscoverySettings(), [this](const DiscoveryReply &reply) {
        auto *row = new QTreeWidgetItem(lvPortList);
        row->setText(NameColumn, reply.Name);
        row->setText(IpColumn, reply.Ip);
    });
    // A failed scan shows its error text at once, without the pause.
    if (result.Ok)
        DelayWithMessages(FinalWaitMs);
    else
        ShowErrorBox(result.ErrorText);
    for (QPushButton *button : {btnFW, btnOpen, btnClose})
        button->setEnabled(true);
    scanning_ = false;
}

void TForm13::reject()
{
    // Escape and the Close button both reach this point. While scanning_ is set the call is
    // dropped and the dialog stays open.
    if (!scanning_)
        QDialog::reject();
}

void TForm13::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while a scan runs.
    if (scanning_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TForm13::lvPortListClick()
{
    const QList<QTreeWidgetItem *> selected = lvPortList->selectedItems();
    if (selected.isEmpty())
        return;
    // Every row's marker is cleared first, so only the newly selected row shows it.
    for (int i = 0; i < lvPortList->topLevelItemCount(); ++i)
        lvPortList->topLevelItem(i)->setText(MarkerColumn, QString());
    selected.first()->setText(MarkerColumn, ChosenMarker);
    // Overwrites any earlier pick; the IP column's text is what the opener later reads.
    ChosenIp = selected.first()->text(IpColumn);
}

void TForm13::btnOpenClick()
{
    // ChosenIp is not touched here, so accepting with no row clicked leaves it as it was.
    accept();
}

void TForm13::btnCloseClick()
{
    ChosenIp.clear();
    reject();
}
