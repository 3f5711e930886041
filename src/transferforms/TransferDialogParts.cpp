#include "TransferDialogParts.h"

#include "AppPaths.h"
#include "Clock.h"

#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int MinFileNameWidth = 320;
constexpr int TextMargins = 24;
} // namespace

QLineEdit *MakeFileNameField(QWidget *parent)
{
    auto *field = MakeNamed<QLineEdit>(parent, "txtFileName");
    field->setReadOnly(true); // shows the file in memory; the file is picked with Button2
    field->setMinimumWidth(MinFileNameWidth);
    return field;
}

void ShowFileName(QLineEdit *field, const QString &path)
{
    field->setText(path);
    field->setMinimumWidth(std::max(MinFileNameWidth, field->fontMetrics().horizontalAdvance(path) + TextMargins));
    field->setCursorPosition(0);
}

void FitBothCaptions(QPushButton *button, const QString &first, const QString &second)
{
    button->setMinimumWidth(
        std::max(button->fontMetrics().horizontalAdvance(first), button->fontMetrics().horizontalAdvance(second)) +
        TextMargins);
}

void LoadWindowIcon(QWidget *window)
{
    const QString iconPath = AppPaths.IconsDir + "icon.ico";
    if (QFileInfo::exists(iconPath))
        window->setWindowIcon(QIcon(iconPath));
}

void WaitKeepingWindow(int ms)
{
    CurrentClock().pumpEvents(ms);
}
