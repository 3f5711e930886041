/*
 * Prepares the test process. The offscreen platform must be set before QApplication exists.
 * QApplication takes its own options out of argv before Google Test reads the rest. A listener
 * runs the given resets after each test, and the guard fails any box raised while the tests run.
 */
#include "TestRunner.h"

#include "ScriptedBoxResponder.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit ResetAfterEachTest(std::vector<std::function<void()>> resets) : resets_(std::move(resets)) {}

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (const auto &reset : resets_)
            reset();
    }

private:
    std::vector<std::function<void()>> resets_;
};
} // namespace

int RunAllTests(int argc, char **argv, const std::vector<std::function<void()>> &resetsAfterEachTest)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest(resetsAfterEachTest));
    UnexpectedBoxGuard guard;
    return RUN_ALL_TESTS();
}
