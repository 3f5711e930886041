/*
 * Stacks a dialog's setting rows. The row shapes go to ArrangeRowGeometry, and the controls of
 * each row it places are shown and moved to the row's top; the shown count and the bottom edge are
 * taken from its result.
 */
#include "PrtParaRows.h"

#include "DebugLog.h"
#include "RowLayout.h"

TObj_Ult_PrtPara *TObj_Ult_PrtParaManage::AddRow(std::unique_ptr<TObj_Ult_PrtPara> row)
{
    Rows.push_back(std::move(row));
    return Rows.back().get();
}

void TObj_Ult_PrtParaManage::ArrangeRows(int top, int &bottom)
{
    QList<RowShape> shapes;
    for (const auto &row : Rows) {
        shapes.append({row->RowName, row->RowHeight, row->IsVisible != 0});
        // Null entries, such as the QPointer of a control that has been deleted, are skipped here
        // and in the second pass.
        for (QWidget *control : row->Controls)
            if (control != nullptr)
                control->hide();
    }
    const RowPlacement placement = ArrangeRowGeometry(shapes, top);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // The placement holds one optional top per row, in the same order as Rows; an empty value
        // marks a row that is not shown.
        const std::optional<int> rowTop = placement.RowTops[static_cast<qsizetype>(i)];
        if (!rowTop)
            continue;
        for (QWidget *control : Rows[i]->Controls) {
            if (control == nullptr)
                continue;
            control->show();
            control->move(control->x(), *rowTop);
        }
    }
    ShownCount = placement.ShownCount;
    bottom = placement.Bottom;
    DebugLog(placement.LogText);
}
