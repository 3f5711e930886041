/*
 * Helpers shared by the transfer dialogs: the row with label, read-only field and browse button, a
 * field width that follows the shown path, a button that switches between download and stop
 * captions, a wait that keeps the window painting, and a file read with a size limit.
 */
#include "TransferDialogParts.h"

#include "AppPaths.h"
#include "Clock.h"
#include "TextRoutines.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
constexpr int MinFileNameWidth = 320;
constexpr int TextMargins = 24;
} // namespace

FilePickRow MakeFilePickRow(QWidget *parent)
{
    FilePickRow row{MakeNamed<QLabel>(parent, "lblSelectFile"), MakeNamed<QLineEdit>(parent, "txtFileName"),
                    MakeNamed<QPushButton>(parent, "Button2"), new QHBoxLayout};
    row.Label->setTextFormat(Qt::PlainText);
    row.Field->setReadOnly(true); // shows the file in memory; the file is picked with Button2
    row.Field->setMinimumWidth(MinFileNameWidth);
    row.Button->setText("...");
    row.Layout->addWidget(row.Label);
    row.Layout->addWidget(row.Field, 1);
    row.Layout->addWidget(row.Button);
    return row;
}

void ShowFileName(QLineEdit *field, const QString &path)
{
    field->setText(path);
    // The width grows with the path but never drops below 320: a path 500 pixels wide gets 524.
    // Cursor position 0 shows the start of the path.
    field->setMinimumWidth(std::max(MinFileNameWidth, field->fontMetrics().horizontalAdvance(path) + TextMargins));
    field->setCursorPosition(0);
}

void DownloadStopButton::SetCaptions(const QString &download, const QString &stop)
{
    download_ = download;
    stop_ = stop;
    setText(stopShown_ ? stop_ : download_);
    // Sized for the wider of the two captions, so switching between download and stop never
    // resizes the button.
    setMinimumWidth(std::max(fontMetrics().horizontalAdvance(download_), fontMetrics().horizontalAdvance(stop_)) +
                    TextMargins);
}

void DownloadStopButton::ShowDownload()
{
    setText(download_);
    stopShown_ = false;
}

void DownloadStopButton::ShowStop()
{
    setText(stop_);
    stopShown_ = true;
}

void WaitKeepingWindow(int ms)
{
    CurrentClock().pumpEvents(ms);
}

PickedFileRead ReadPickedFile(const QString &path, qint64 maxBytes, QByteArray &data)
{
    // Cleared first, so every result except Read leaves data empty.
    data.clear();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return PickedFileRead::Missing;
    // Checked before reading, so an oversized file is never loaded: with maxBytes 1000, a
    // 1001-byte file gives TooBig.
    if (file.size() > maxBytes)
        return PickedFileRead::TooBig;
    // A failed read is reported as Missing, the same as a path with no file.
    if (!ReadFileBytes(path, data))
        return PickedFileRead::Missing;
    if (data.size() > maxBytes) { // grown between the look and the read
        data.clear();
        return PickedFileRead::TooBig;
    }
    return PickedFileRead::Read;
}
