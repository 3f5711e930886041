/*
 * Sets the wait cursor on one widget and clears it again; a null widget is ignored.
 */
#include "WaitCursor.h"

#include <QWidget>

void BeginWaitCursor(QWidget *control)
{
    if (control != nullptr)
        control->setCursor(Qt::WaitCursor);
}

void EndWaitCursor(QWidget *control)
{
    if (control != nullptr)
        control->unsetCursor();
}
