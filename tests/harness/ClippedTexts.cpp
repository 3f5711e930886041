#include "ClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {
// The width a widget needs to show its text whole, or -1 when it shows none
// that can be clipped (word-wrapped labels flow onto more lines instead).
int neededWidth(QWidget *widget, QString *text)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        *text = label->text();
        if (label->wordWrap() || text->isEmpty())
            return -1;
        return label->sizeHint().width();
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        *text = button->text();
        return text->isEmpty() ? -1 : button->sizeHint().width();
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        *text = combo->currentText();
        if (text->isEmpty())
            return -1;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QSize content(combo->fontMetrics().horizontalAdvance(*text), combo->fontMetrics().height());
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // A line edit scrolls what is typed; only a read-only one must show its text whole.
        *text = edit->text();
        if (!edit->isReadOnly() || text->isEmpty())
            return -1;
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        return edit->fontMetrics().horizontalAdvance(*text) + margins.left() + margins.right() + 8;
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        *text = group->title();
        if (text->isEmpty())
            return -1;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = *text;
        option.subControls = QStyle::SC_GroupBoxLabel;
        if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        return label.left() + group->fontMetrics().horizontalAdvance(*text) + 8;
    }
    return -1;
}
// How much of the widget's width its ancestors up to top leave in view: a
// control that reaches past the edge of its group or window shows only part
// of its text. What lies inside a scroll area counts whole, since it can be
// scrolled into view.
int widthInView(QWidget *widget, QWidget *top)
{
    int left = 0;
    int right = widget->width();
    for (QWidget *ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        const auto *scrollArea = qobject_cast<QAbstractScrollArea *>(ancestor->parentWidget());
        if (scrollArea != nullptr && scrollArea->viewport() == ancestor)
            break;
        const int offset = widget->mapTo(ancestor, QPoint(0, 0)).x();
        left = std::max(left, -offset);
        right = std::min(right, ancestor->width() - offset);
        if (ancestor == top)
            break;
    }
    return std::max(0, right - left);
}
} // namespace

QStringList ClippedTexts(QWidget *top)
{
    QStringList clipped;
    const QList<QWidget *> widgets = top->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(top))
            continue;
        QString text;
        const int needed = neededWidth(widget, &text);
        if (needed < 0)
            continue;
        const int shown = std::min(widget->width(), widthInView(widget, top));
        if (needed > shown)
            clipped << QString("%1 (%2): needs %3, has %4: %5")
                           .arg(widget->objectName(), widget->metaObject()->className())
                           .arg(needed)
                           .arg(shown)
                           .arg(text);
    }
    return clipped;
}

void SaveDialogPicture(QWidget *shown, const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/dialog-pictures";
    QDir().mkpath(folder);
    shown->grab().save(folder + "/" + name + ".png");
}

bool IsUnwordedText(const QString &text)
{
    return text.startsWith("Text ") || text.startsWith(QString::fromUtf8("文本 "));
}
