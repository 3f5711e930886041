#pragma once

#include "DialogControls.h"
#include "TestPrintJobs.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <initializer_list>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QValidator;
class QWidget;

// Pieces the test-print and RFID dialogs share.

// The controls in a row at the right.
QHBoxLayout *RightAlignedRow(std::initializer_list<QWidget *> controls);

// Fills the code-page combo from the language file (FormPrintText_cmbLanguage_Item,
// split at commas) and gives the code-page numbers parallel to the items
// (FormPrintText_cmbLanguage_ItemCode).
QList<int> FillCodePageCombo(QComboBox *combo);
// The code page of the chosen item while the box is checked; none otherwise.
// An item without a number gives 0, which no codec serves.
std::optional<int> ChosenCodePage(const QCheckBox *use, const QComboBox *combo, const QList<int> &codePages);

// The typed text with CR LF line ends.
QString TypedText(const QPlainTextEdit *edit);

// The error-box text of a refused print.
QString PrintRefusalText(PrintRefusal refusal);

// Disables a control for the length of an exchange, so it cannot start a
// second one on the same port.
class ExchangeGuard {
public:
    explicit ExchangeGuard(QWidget *control);
    ~ExchangeGuard();
    ExchangeGuard(const ExchangeGuard &) = delete;
    ExchangeGuard &operator=(const ExchangeGuard &) = delete;

private:
    QPointer<QWidget> control_;
};
