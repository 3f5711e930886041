#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The minimal test-text dialog: the typed text and five line feeds, as plain
// text through the link of CurrentProtocolType.
class TForm25 : public QDialog {
public:
    explicit TForm25(QWidget *parent = nullptr);

    // Language keys the dialog reads from the language file.
    static const std::array<const char *, 4> TextKeys;

    QLabel *lblContent = nullptr;
    QPlainTextEdit *txtPrintText = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

    void btnPrintClick();

protected:
    void showEvent(QShowEvent *event) override;
};
