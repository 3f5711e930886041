#include "TestRunner.h"

// The main of the test binaries below the printer link: nothing of theirs
// outlives a test.
int main(int argc, char **argv)
{
    return RunAllTests(argc, argv, {});
}
