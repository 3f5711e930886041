#pragma once

#include <QList>
#include <QString>

#include <optional>

// The stacking of setting rows in the parameter and test dialogs, without
// widgets: visible rows go one below the other from a top coordinate, each
// followed by a fixed gap. The dialogs use it through TObj_Ult_PrtParaManage
// (widgets/PrtParaRows.h).

constexpr int RowSpacing = 6;

struct RowShape {
    QString RowName; // for the layout log
    int RowHeight = 0;
    bool IsVisible = true;
};

struct RowPlacement {
    QList<std::optional<int>> RowTops; // per row in list order; none for a hidden row
    int Bottom = 0;     // below the gap after the last shown row; top when none is shown
    int ShownCount = 0;
    QString LogText;    // one line per shown row, each after a line break
};

RowPlacement ArrangeRowGeometry(const QList<RowShape> &rows, int top);
