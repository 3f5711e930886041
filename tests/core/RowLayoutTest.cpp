/*
 * Checks TObj_Ult_PrtParaManage, which stacks a dialog's setting rows from a given top. Each
 * visible row's controls get that row's top, and the next row starts its height plus 6 pixels
 * lower. Hidden rows hide their controls and take no space, and the bottom and the shown count go
 * back to the caller. ThreeRowForm builds the dialog most tests use. The last test checks the
 * per-row log text, both from ArrangeRowGeometry directly and as written to the debug log file in
 * developer mode.
 */
#include "DebugLog.h"
#include "HiddenModes.h"
#include "PrtParaRows.h"
#include "RowLayout.h"
#include "TempProgramFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A dialog of three setting rows, each a label and an edit placed at x 10
// and x 120.
struct ThreeRowForm {
    ThreeRowForm()
    {
        const int heights[] = {20, 24, 20};
        for (int i = 0; i < 3; ++i) {
            labels[i] = new QLabel(&form);
            edits[i] = new QLineEdit(&form);
            // Every control starts at y 500, so a checked y proves the layout moved it.
            labels[i]->move(10, 500);
            edits[i]->setGeometry(120, 500, 80, 18);
            auto row = std::make_unique<TObj_Ult_PrtPara>();
            row->RowName = QString("row%1").arg(i + 1);
            row->RowHeight = heights[i];
            row->AddControl(labels[i]);
            row->AddControl(edits[i]);
            // The manager owns the row; the returned pointer lets tests change its visibility
            // later.
            rows[i] = manage.AddRow(std::move(row));
        }
    }
    QWidget form;
    QLabel *labels[3] = {};
    QLineEdit *edits[3] = {};
    TObj_Ult_PrtPara *rows[3] = {};
    TObj_Ult_PrtParaManage manage;
};
} // namespace

TEST(RowLayout, VisibleRowsStackSixPixelsApart)
{
    TempProgramFolder folder;
    ThreeRowForm f;
    f.rows[1]->IsVisible = 0;
    int bottom = -1;
    // Row 1 takes top 10 and 20 plus 6 pixels, and row 2 is hidden, so row 3 sits at 36 and the
    // bottom becomes 36 + 26 = 62.
    f.manage.ArrangeRows(10, bottom);

    EXPECT_EQ(bottom, 62);
    EXPECT_EQ(f.manage.ShownCount, 2);
    EXPECT_EQ(f.labels[0]->y(), 10);
    EXPECT_EQ(f.edits[0]->y(), 10);
    EXPECT_EQ(f.labels[2]->y(), 36);
    EXPECT_EQ(f.edits[2]->y(), 36);
    EXPECT_TRUE(f.labels[1]->isHidden());
    EXPECT_TRUE(f.edits[1]->isHidden());
    EXPECT_FALSE(f.edits[2]->isHidden());
    // Only the top moves.
    EXPECT_EQ(f.edits[2]->geometry(), QRect(120, 36, 80, 18));
    EXPECT_EQ(f.labels[2]->x(), 10);

    // Shown again on the next layout, the middle row pushes the third down.
    f.rows[1]->IsVisible = 1;
    f.manage.ArrangeRows(10, bottom);
    EXPECT_EQ(f.edits[1]->y(), 36);
    // Row 3 moves to 36 + 24 + 6 = 66, and the bottom to 66 + 20 + 6 = 92.
    EXPECT_EQ(f.edits[2]->y(), 66);
    EXPECT_EQ(bottom, 92);
    EXPECT_FALSE(f.edits[1]->isHidden());
}

TEST(RowLayout, AControlOfAHiddenAndAShownRowEndsUpShown)
{
    TempProgramFolder folder;
    ThreeRowForm f;
    f.rows[0]->IsVisible = 0;
    // Row 2, 24 high, starts at 0, so row 3 and the label it shares with the hidden row 1 land at
    // 0 + 24 + 6 = 30.
    f.rows[2]->AddControl(f.labels[0]);
    int bottom = 0;
    f.manage.ArrangeRows(0, bottom);
    EXPECT_FALSE(f.labels[0]->isHidden());
    EXPECT_EQ(f.labels[0]->y(), 30);
    EXPECT_TRUE(f.edits[0]->isHidden());
}

TEST(RowLayout, NoRowsLeaveTheBottomAtTheTop)
{
    TempProgramFolder folder;
    TObj_Ult_PrtParaManage manage;
    int bottom = 0;
    manage.ArrangeRows(40, bottom);
    EXPECT_EQ(bottom, 40);
    EXPECT_EQ(manage.ShownCount, 0);

    ThreeRowForm f;
    for (TObj_Ult_PrtPara *row : f.rows)
        row->IsVisible = 0;
    f.manage.ArrangeRows(40, bottom);
    EXPECT_EQ(bottom, 40);
    EXPECT_EQ(f.manage.ShownCount, 0);
}

TEST(RowLayout, ClearingRowsKeepsTheControls)
{
    TempProgramFolder folder;
    ThreeRowForm f;
    // Clearing drops the rows only; the edits stay children of the form.
    f.manage.ClearRows();
    EXPECT_TRUE(f.manage.Rows.empty());
    EXPECT_EQ(f.form.findChildren<QLineEdit *>().size(), 3);

    // A control the dialog deleted no longer takes part.
    auto row = std::make_unique<TObj_Ult_PrtPara>();
    row->RowHeight = 12;
    row->AddControl(f.edits[0]);
    f.manage.AddRow(std::move(row));
    delete f.edits[0];
    int bottom = 0;
    f.manage.ArrangeRows(5, bottom);
    // Top 5 plus the row's 12 and the 6-pixel gap gives 23.
    EXPECT_EQ(bottom, 23);
}

TEST(RowLayout, TheLayoutIsLoggedInDeveloperMode)
{
    TempProgramFolder folder;
    // The hidden Gap row gets no line; each line shows the row's top, its height, the fixed gap
    // and their sum.
    const RowPlacement placement = ArrangeRowGeometry({{"Speed", 20, true}, {"Gap", 24, false}, {"Density", 22, true}}, 4);
    EXPECT_EQ(placement.LogText, "\r\nSpeed,Top:4,TheHeight:20,SpaceOfHeight:6,sum:26"
                                 "\r\nDensity,Top:30,TheHeight:22,SpaceOfHeight:6,sum:28");

    DebugModes.DebugMode = true;
    // In developer mode with a tool type set, ArrangeRows writes the same kind of lines to the
    // debug log file.
    SetToolType("Label");
    ThreeRowForm f;
    int bottom = 0;
    f.manage.ArrangeRows(10, bottom);
    const QByteArray log = ReadWholeFile(GetDebugLogFile());
    EXPECT_TRUE(log.contains(":\r\nrow1,Top:10,TheHeight:20,SpaceOfHeight:6,sum:26\r\nrow2,Top:36,")) << log.toStdString();
}
