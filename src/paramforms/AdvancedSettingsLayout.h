#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Where the advanced-settings panel puts its buttons, without widgets. Each
// button is shown for the models of its list; shown buttons fill two columns
// from the top left, and the client area grows with them.

inline constexpr int PanelButtonWidth = 192;
inline constexpr int PanelButtonHeight = 41;
inline constexpr int PanelMargin = 30;   // outer margin and the gap between buttons
inline constexpr int DebugGridGap = 6;   // the three-column grid of the developer button

// The panel's buttons in order: objectName, caption key, models it is shown
// for (a comma list), whether developer mode shows it too.
struct PanelButton {
    const char *name;
    const char *captionKey;
    QString models;
    bool debugShown = false;
};

// btnSetBTFunction (no model), btnFactoryParaSet (no model; developer mode),
// btnEthernetSetting (the Ethernet model).
QList<PanelButton> AdvancedPanelButtons();

struct PlacedButton {
    QString name;
    bool visible = false;
    QRect geometry; // left, top, width, height; empty for a hidden button
};

struct PanelLayout {
    QList<PlacedButton> buttons; // in the order of the buttons given
    QSize client;
};

// The layout for the base model; in developer mode the developer buttons are
// also shown, in the three-column grid.
PanelLayout LayOutAdvancedPanel(const QList<PanelButton> &buttons, const QString &baseModel, bool debugMode);

// The top left of cell n of the developer grid.
QPoint DebugGridCell(int n);
