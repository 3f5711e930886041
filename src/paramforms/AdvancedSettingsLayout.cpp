/*
 * Computes button rectangles and the client size without widgets. Buttons whose model list holds
 * the base model fill two columns. Developer buttons then move onto a three-column grid.
 */
#include "AdvancedSettingsLayout.h"

#include "DiagnosticsModelLists.h"
#include "SmallRoutines.h"

QList<PanelButton> AdvancedPanelButtons()
{
    return {
        {"btnSetBTFunction", "_BTSet", ",", false},
        {"btnFactoryParaSet", "Lang_All_00210172_12", ",", true},
        {"btnEthernetSetting", "FormParaSet_Kz8_gpbEthernetSetting",
         "," + QString::fromLatin1(DiagnosticsModelLists.EthernetModel) + ",", false},
    };
}

QPoint DebugGridCell(int n)
{
    const int row = n / 3;
    const int column = n % 3;
    // Example: cell 4 is row 1, column 1, so left = 192 + 2*6 = 204 and top = 6 + 47 = 53.
    const int left = column == 0 ? DebugGridGap : column * PanelButtonWidth + (column + 1) * DebugGridGap;
    return {left, DebugGridGap + (PanelButtonHeight + DebugGridGap) * row};
}

PanelLayout LayOutAdvancedPanel(const QList<PanelButton> &buttons, const QString &baseModel, bool debugMode)
{
    PanelLayout layout;
    const QSize size(PanelButtonWidth, PanelButtonHeight);
    int shown = 0;
    for (const PanelButton &button : buttons) {
        PlacedButton placed{QString::fromLatin1(button.name), false, QRect()};
        if (IsInCommaList(baseModel, button.models)) {
            ++shown;
            const bool leftColumn = shown % 2 == 1;
            // Shown buttons alternate left and right. The 1st is left and the 2nd right in row 0
            // (2/2-1). The 3rd (3/2=1) and the 4th (4/2-1) share row 1.
            const int row = leftColumn ? shown / 2 : shown / 2 - 1;
            const int left = leftColumn ? PanelMargin : 2 * PanelMargin + PanelButtonWidth;
            placed = {placed.name, true, QRect(QPoint(left, PanelMargin + (PanelButtonHeight + PanelMargin) * row), size)};
        }
        layout.buttons << placed;
    }
    int debugCell = 0;
    // The developer placement overwrites the model placement, so a button picked by both ends up
    // in the grid.
    for (int i = 0; i < buttons.size(); ++i) {
        if (debugMode && buttons.at(i).debugShown)
            layout.buttons[i] = {layout.buttons.at(i).name, true, QRect(DebugGridCell(debugCell++), size)};
    }
    // Width is 474. With one shown button, height is (0+2)*41 + 90 = 172.
    layout.client = QSize(3 * PanelMargin + 2 * PanelButtonWidth,
                          (shown / 2 + 2) * PanelButtonHeight + 3 * PanelMargin);
    return layout;
}
