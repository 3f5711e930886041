/*
 * Builds the controls the file and font managers share, and fills them: combos, digit-only edits,
 * a two-column stored-file list, open-dialog filters, warning boxes and captions looked up by
 * language key. Each control gets the object name it is given. ApplyCaptions later finds controls
 * on a form by those names.
 */
#include "TransferWidgets.h"

#include "DialogControls.h"
#include "LanguageTexts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>


namespace TransferWidgets {

QComboBox *MakeCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QLineEdit *MakeDigitsEdit(QWidget *parent, const char *name, const QString &text, int maxDigits)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setValidator(DigitsOnlyValidator(edit, maxDigits));
    return edit;
}

QTreeWidget *MakeListView(QWidget *parent, const char *name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The storage column shows its whole text.
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return list;
}

void FillRows(QTreeWidget *list, const QList<StoredFileRow> &rows)
{
    // Clearing first makes each call replace the rows rather than append to them. Each new item
    // joins the list through its constructor, in the order of the given rows.
    list->clear();
    for (const StoredFileRow &row : rows) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, row.Storage);
        item->setText(1, row.Name);
    }
}

QString QtFilter(const char *filter)
{
    // section('|', 1) keeps only the second bar-separated field. For example, "Bin|*.bin;*.hex"
    // gives "*.bin;*.hex", and the result is "*.bin;*.hex (*.bin *.hex)": Qt reads the patterns
    // inside the parentheses as separated by spaces, not semicolons.
    const QString patterns = QString::fromLatin1(filter).section('|', 1);
    return patterns + " (" + QString(patterns).replace(';', ' ') + ")";
}

void ShowWarningTitled(BoxKind kind, const QString &text)
{
    PresentBox({kind, WarningTitle(), text, {}});
}

void ApplyCaptions(QWidget *form, std::span<const CaptionRow> rows)
{
    for (const CaptionRow &row : rows) {
        // A control that is missing, or is neither a label nor a button, is skipped without
        // notice, so a misspelled name keeps its old caption.
        QWidget *control = form->findChild<QWidget *>(row.Control);
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(UiText(row.Key));
        else if (auto *button = qobject_cast<QPushButton *>(control))
            button->setText(UiText(row.Key));
    }
}

QStringList CaptionKeys(std::span<const CaptionRow> rows, std::span<const char *const> furtherKeys)
{
    // Keys come in row order, then the further keys in their order, with any duplicates kept.
    QStringList keys;
    for (const CaptionRow &row : rows)
        keys << row.Key;
    for (const char *key : furtherKeys)
        keys << key;
    return keys;
}

void SetVisible(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *control : controls)
        control->setVisible(visible);
}

} // namespace TransferWidgets
