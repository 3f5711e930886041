#pragma once

#include "DialogControls.h"

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

// Small pieces the firmware dialogs share.

// The row that picks a file: lblSelectFile, the read-only txtFileName (at
// least a usual path wide) and Button2 ("..."), laid out in that order.
struct FilePickRow {
    QLabel *Label;
    QLineEdit *Field;
    QPushButton *Button;
    QHBoxLayout *Layout;
};
FilePickRow MakeFilePickRow(QWidget *parent);
// Shows a picked file's path whole, from its start.
void ShowFileName(QLineEdit *field, const QString &path);
// The download button, which shows the stop caption while a transfer runs
// or has stopped with the port open.
class DownloadStopButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Takes the captions (the language may change); the button keeps what it
    // shows and is wide enough for either, so it keeps its size.
    void SetCaptions(const QString &download, const QString &stop);
    void ShowDownload();
    void ShowStop();
    bool StopShown() const { return stopShown_; }

private:
    QString download_, stop_;
    bool stopShown_ = false;
};
// Handles the window's events for exactly the wait (WaitWithMessages would
// add a millisecond to every 10 ms tick).
void WaitKeepingWindow(int ms);

// Reads a file the user picked, as it is now: it may have gone or grown since
// it was picked. Its size is looked at first, so a file above maxBytes is
// never loaded, and the bytes read are counted again.
enum class PickedFileRead { Read, Missing, TooBig };
PickedFileRead ReadPickedFile(const QString &path, qint64 maxBytes, QByteArray &data);
