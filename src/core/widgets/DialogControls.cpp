/*
 * Helpers for building dialogs: labels, button defaults, the window icon, combo widths, a
 * digits-only validator and a check box on a group-box title. The check box is placed by
 * TitleCheckBoxPlacer, an event filter owned by the group box. It moves the check box onto the
 * title each time the box resizes, is shown or changes font.
 */
#include "DialogControls.h"

#include "AppPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include <algorithm>

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = MakeNamed<QLabel>(parent, name);
    label->setText(text);
    // Plain text keeps characters such as '<' from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void DisarmDefaultButtons(QWidget *dialog)
{
    // findChildren covers all descendants, so nested buttons lose their default role too and Enter
    // presses none of them.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void LoadWindowIcon(QWidget *window)
{
    // The file name is appended directly, so IconsDir must end with a separator; a missing file
    // leaves the current icon.
    const QString iconPath = AppPaths.IconsDir + "icon.ico";
    if (QFileInfo::exists(iconPath))
        window->setWindowIcon(QIcon(iconPath));
}

void FitComboToItems(QComboBox *combo)
{
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize content(widest, combo->fontMetrics().height());
    // The style adds the frame and arrow around the widest text, so the minimum width fits every
    // item.
    combo->setMinimumWidth(combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width());
}

namespace {
// Moves the check box onto the title whenever the group box changes size.
class TitleCheckBoxPlacer : public QObject {
public:
    TitleCheckBoxPlacer(QGroupBox *groupBox, QCheckBox *checkBox) : QObject(groupBox), checkBox_(checkBox) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::FontChange)
            place(static_cast<QGroupBox *>(watched));
        // Returning false lets every event reach the group box as usual.
        return false;
    }

private:
    void place(QGroupBox *groupBox)
    {
        QStyleOptionGroupBox option;
        option.initFrom(groupBox);
        option.text = groupBox->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title =
            groupBox->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, groupBox);
        const QSize size = checkBox_->sizeHint();
        // Left-aligned with the title and centred on its vertical middle; raise() keeps it above
        // its siblings.
        checkBox_->setGeometry(title.left(), title.center().y() - size.height() / 2, size.width(), size.height());
        checkBox_->raise();
    }

    QCheckBox *checkBox_;
};
} // namespace

QValidator *DigitsOnlyValidator(QWidget *parent, int maxDigits)
{
    // The validator belongs to parent and accepts 0 to maxDigits digits, the empty text included.
    return new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(maxDigits)), parent);
}

void PlaceCheckBoxInTitle(QGroupBox *groupBox, QCheckBox *checkBox)
{
    groupBox->installEventFilter(new TitleCheckBoxPlacer(groupBox, checkBox));
}
