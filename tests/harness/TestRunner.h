#pragma once

#include <functional>
#include <vector>

// Runs every test of the binary with a real QApplication on the offscreen
// platform and a box presenter that fails the test on any box nobody
// expected. After each test the given resets run, so a test that leaves
// program-wide state behind cannot change the tests after it when the whole
// binary runs in one process.
int RunAllTests(int argc, char **argv, const std::vector<std::function<void()>> &resetsAfterEachTest);
