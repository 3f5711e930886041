#include "ScriptedBoxResponder.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs with a real QApplication on the offscreen platform,
// and with a box presenter that fails the test on any box nobody expected.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    UnexpectedBoxGuard guard;
    return RUN_ALL_TESTS();
}
