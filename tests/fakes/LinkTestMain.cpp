#include "LinkStateReset.h"
#include "TestRunner.h"

// The main of the test binaries that reach the printer link: the global
// printer objects and session flags are released after every test.
int main(int argc, char **argv)
{
    return RunAllTests(argc, argv, {ResetLinkState});
}
