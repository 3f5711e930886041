/*
 * Small helpers the test dialogs share: a right-aligned row, the code-page combo with its parallel
 * number list, typed text with CR LF ends, refusal texts, and a guard that disables a control
 * during an exchange.
 */
#include "TestPrintDialogParts.h"

#include "LanguageTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

QHBoxLayout *RightAlignedRow(std::initializer_list<QWidget *> controls)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first so the controls sit at the right; the row has no parent, so the
    // caller must add it to a layout.
    row->addStretch();
    for (QWidget *control : controls)
        row->addWidget(control);
    return row;
}

QList<int> FillCodePageCombo(QComboBox *combo)
{
    combo->clear();
    combo->addItems(UiText("FormPrintText_cmbLanguage_Item").split(','));
    QList<int> codePages;
    for (const QString &code : UiText("FormPrintText_cmbLanguage_ItemCode").split(','))
        codePages.append(code.trimmed().toInt());
    combo->setCurrentIndex(-1);
    return codePages;
}

std::optional<int> ChosenCodePage(const QCheckBox *use, const QComboBox *combo, const QList<int> &codePages)
{
    if (!use->isChecked())
        return std::nullopt;
    // value() gives 0 for index -1 (nothing chosen) or for an index past the number list.
    return codePages.value(combo->currentIndex(), 0);
}

QString TypedText(const QPlainTextEdit *edit)
{
    QString text = edit->toPlainText();
    text.replace('\n', QStringLiteral("\r\n"));
    return text;
}

QString PrintRefusalText(PrintRefusal refusal)
{
    switch (refusal) {
    case PrintRefusal::EmptyText:
        return CommonText("_Err_ImportNull");
    case PrintRefusal::SizeNotNumber:
        return UiText("FormPrintTextLabel_ErrSize");
    case PrintRefusal::NoJob:
        return UiText("FormPrintText_ErrNoJob");
    case PrintRefusal::CodePage:
        return CommonText("_Err_WriteData");
    case PrintRefusal::None:
        break;
    }
    return QString();
}

ExchangeGuard::ExchangeGuard(QWidget *control) : control_(control)
{
    control_->setEnabled(false);
}

ExchangeGuard::~ExchangeGuard()
{
    // QPointer turns null if the control was destroyed during the exchange, so only a live widget
    // is enabled again.
    if (control_)
        control_->setEnabled(true);
}
