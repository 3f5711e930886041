// Runs the built rastertotarq the way CUPS runs a filter: an argument list,
// PPD in the environment, raster on standard input or in a file, and the
// command stream and messages read back from its standard output and error.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace rastertest {

struct FilterResult {
    int exitStatus = -1; // -1 when ended by a signal
    std::string out;
    std::string err;
};

// The five CUPS arguments before the optional file: job id, user, title,
// copies and the options text.
std::vector<std::string> FilterArguments(const std::string& options);

class FilterProcess {
public:
    // Starts the filter with argv[1..] = arguments and PPD=ppdPath in the
    // environment (no PPD variable when ppdPath is empty). Standard output
    // goes to stdoutPath when one is given, else back to the test.
    FilterProcess(const std::vector<std::string>& arguments, const std::string& ppdPath,
                  const std::string& stdoutPath = {});
    ~FilterProcess();
    FilterProcess(const FilterProcess&) = delete;
    FilterProcess& operator=(const FilterProcess&) = delete;

    void WriteInput(const std::string& bytes);
    void CloseInput();
    // Stop reading the standard output, as a back end that died would.
    void CloseOutput();
    // Read until the standard output holds at least size bytes (fails the
    // test after a time-out) and answer everything read so far.
    const std::string& ReadOutputUntil(std::size_t size);
    // Wait until the filter has taken every input byte and sleeps: it is
    // blocked reading more input or writing output nobody reads yet.
    void WaitUntilAsleep();
    void Signal(int signalNumber);
    // Close the input, read everything to the end and wait for the exit.
    FilterResult Finish();

private:
    void ReadAvailable(int timeoutMs);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    FilterResult result_;
};

FilterResult RunFilter(const std::vector<std::string>& arguments, const std::string& ppdPath,
                       const std::string& input);

} // namespace rastertest
