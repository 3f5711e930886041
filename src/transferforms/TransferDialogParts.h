#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// Small pieces the firmware dialogs share.

// A control made with its documented name as objectName, so texts are
// applied by key and tests find it.
template <typename Widget>
Widget *MakeNamed(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// The read-only file-name field: at least a usual path wide.
QLineEdit *MakeFileNameField(QWidget *parent);
// Shows a picked file's path whole, from its start.
void ShowFileName(QLineEdit *field, const QString &path);
// Either caption fits the button, so it keeps its size when it changes.
void FitBothCaptions(QPushButton *button, const QString &first, const QString &second);
// The window icon icons/icon.ico of the program folder, when it exists.
void LoadWindowIcon(QWidget *window);
// Handles the window's events for exactly the wait (WaitWithMessages would
// add a millisecond to every 10 ms tick).
void WaitKeepingWindow(int ms);
