#pragma once

#include "BlockSenders.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The user-font download: sends a user font file for one character encoding
// to the printer, one block packet per tick of a 10 ms timer on the
// user-interface thread.
class TfrmDLUF : public QDialog {
public:
    explicit TfrmDLUF(QWidget *parent = nullptr);

    // Takes a chosen file (what the open dialog gave): refuses one that is
    // too big, else puts its path into the path field.
    void AcceptChosenFile(const QString &path);
    bool IsSending() const { return sender_.IsRunning(); }

    // The encodings offered, sent in lower case in the preamble.
    static const QStringList &Encodings();
    // Every language key the dialog reads.
    static const QStringList &TextKeys();

protected:
    void showEvent(QShowEvent *event) override;
    // Stops the timer and closes the TSPL port, however the dialog closes.
    void done(int result) override;

private:
    void buildControls();
    void FormShow();
    void Button2Click();
    void btnDownloadClick();
    bool readChosenFile(const QString &path, QByteArray &data);
    void startDownload(const QByteArray &data);
    void cancelDownload();
    void packetSent(int index);
    void setDownloadCaption(bool cancel);

    bool shown_ = false;
    bool starting_ = false; // the preamble is under way
    int totalKb_ = 0;
    QString progressTemplate_;
    TimerBlockSender sender_;

    QLabel *lblSelectFile = nullptr;
    QLineEdit *txtFileName = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *lblFontID = nullptr;
    QComboBox *cmbFontID = nullptr;
    QProgressBar *proDownload = nullptr;
    QLabel *lblProgressInfo = nullptr;
    QPushButton *btnDownload = nullptr;
    QPushButton *btnClose = nullptr;
};

// The biggest user font a printer takes: 3060 KB.
inline constexpr qint64 MaxUserFontBytes = 3133440;
