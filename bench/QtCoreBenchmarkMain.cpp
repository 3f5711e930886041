#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The benchmarks that run the program's Qt code need an application object
// for its event loop, timers and sockets.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
