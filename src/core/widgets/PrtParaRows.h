#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

// One setting row of a dialog: its controls (not owned), whether the current
// model shows it, its name for the layout log and its height in pixels.
class TObj_Ult_PrtPara {
public:
    void ClearControls() { Controls.clear(); }
    void AddControl(QWidget *control) { Controls.append(control); }

    QList<QPointer<QWidget>> Controls;
    int IsVisible = 1; // 0 keeps the row hidden
    QString RowName;
    int RowHeight = 0;
};

// The rows of one dialog in display order; stacks the visible ones.
class TObj_Ult_PrtParaManage {
public:
    void ClearRows() { Rows.clear(); }
    // Takes the row; the pointer stays valid until the rows are cleared.
    TObj_Ult_PrtPara *AddRow(std::unique_ptr<TObj_Ult_PrtPara> row);
    // Hides every control of every row, then shows the controls of each
    // visible row with their top at the row's place. Only the top coordinate
    // changes. bottom is where what follows the rows goes.
    void ArrangeRows(int top, int &bottom);

    std::vector<std::unique_ptr<TObj_Ult_PrtPara>> Rows;
    int ShownCount = 0;
};
