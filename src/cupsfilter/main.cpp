/*
 * Entry point; the exit status is what rastertotarq_main answers.
 */
#include "rastertotarq.h"

int main(int argc, char* argv[])
{
    return rastertotarq_main(argc, argv);
}
