#include "MainWindow.h"
#include "ProgramEntry.h"
#include "ProgramLocations.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
// A fresh program folder with the shipped files and a printer list, so each
// start-up reads and parses every file as a first start does.
std::unique_ptr<QTemporaryDir> makeProgramFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString program = dir->filePath("program") + "/";
    QDir().mkpath(program + "files");
    QDirIterator it(TARQ_SHIPPED_FILES_DIR, {"*.ini", "*.txt"}, QDir::Files);
    while (it.hasNext()) {
        const QString from = it.next();
        if (!from.endsWith("CMakeLists.txt"))
            QFile::copy(from, program + "files/" + it.fileName());
    }
    QFile list(program + "files/PrinterList.txt");
    list.open(QIODevice::WriteOnly);
    list.write("Ral2|NET|NET,127.0.0.1|emulator|\r\nRal5|USB|USB||\r\nModel-R301|COM|COM1,BAUDRATE_9600||\r\n");
    list.close();
    SetCurrentLocations({program, dir->filePath("marker") + "/", dir->filePath("appdata") + "/"});
    return dir;
}
} // namespace

// From the program set-up to the main window shown with its texts, lists and
// the first printer selected, with the shipped language file; the goal is
// under 300 ms. (Creating the application object is not counted.)
static void BM_MainWindowStartUpToShownWindow(benchmark::State &state)
{
    const QStringList arguments = {"TarqUtilityLabel", "-EN"};
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QTemporaryDir> folder = makeProgramFolder();
        state.ResumeTiming();

        ProgramSetUp(arguments);
        auto window = std::make_unique<T_frmMain_Label>(arguments);
        window->show();
        QApplication::processEvents();

        state.PauseTiming();
        window.reset();
        ProgramTearDown();
        ResetCurrentLocations();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStartUpToShownWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
