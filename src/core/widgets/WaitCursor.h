#pragma once

class QWidget;

// The hourglass on a control while it works, and the default cursor back.
void BeginWaitCursor(QWidget *control);
void EndWaitCursor(QWidget *control);
