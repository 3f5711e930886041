/*
 * Stacks the visible rows downward from top, giving each its height plus RowSpacing, while hidden
 * rows get no top and take no space. For example, heights 20 and 30 starting at top 10 give tops
 * 10 and 36 and a bottom of 72.
 */
#include "RowLayout.h"

RowPlacement ArrangeRowGeometry(const QList<RowShape> &rows, int top)
{
    RowPlacement placement;
    int current = top;
    for (const RowShape &row : rows) {
        if (!row.IsVisible) {
            placement.RowTops.append(std::nullopt);
            continue;
        }
        placement.LogText += QString("\r\n%1,Top:%2,TheHeight:%3,SpaceOfHeight:%4,sum:%5")
                                 .arg(row.RowName)
                                 .arg(current)
                                 .arg(row.RowHeight)
                                 .arg(RowSpacing)
                                 .arg(row.RowHeight + RowSpacing);
        placement.RowTops.append(current);
        ++placement.ShownCount;
        current += row.RowHeight + RowSpacing;
    }
    placement.Bottom = current;
    return placement;
}
