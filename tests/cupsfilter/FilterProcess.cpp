/*
 * Runs the filter as a child process wired to three pipes, so a test can feed its standard input
 * and collect its standard output and error into one FilterResult. Every read goes through
 * ReadAvailable, which appends to result_ and closes a stream once it reaches end of file.
 * WriteInput drains both output streams between writes, so neither side stalls on a full pipe. A
 * test builds the object, then may write, read, wait or signal, and calls Finish to reap the
 * child; if Finish never ran, the destructor kills and reaps it instead.
 */
#include "FilterProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace rastertest {

namespace {

// Shared limit for ReadOutputUntil, WaitUntilAsleep and Finish; running past it records a gtest
// failure and returns instead of throwing.
constexpr auto kTimeout = std::chrono::seconds(20);

// Resetting to -1 makes repeated closes harmless and lets the loops that test fd >= 0 treat the
// stream as ended.
void close_fd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// CUPS names the queue in argv[0].
constexpr const char* kQueueName = "tarq-test-queue";

// The state letter sits two characters past the last ')' in /proc/<pid>/stat, so a command name
// holding ')' still parses: "7 (a)b) S 1" gives 'S'; a missing or short line gives '?'.
char process_state(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

} // namespace

std::vector<std::string> FilterArguments(const std::string& options)
{
    return {"42", "tester", "label job", "1", options};
}

FilterProcess::FilterProcess(const std::vector<std::string>& arguments, const std::string& ppdPath,
                             const std::string& stdoutPath)
{
    // O_CLOEXEC keeps the unused pipe ends out of the filter; the ends dup2'd onto 0, 1 and 2 lose
    // the flag and stay open.
    int inputPipe[2];
    int outputPipe[2];
    int errorPipe[2];
    if (pipe2(inputPipe, O_CLOEXEC) != 0 || pipe2(outputPipe, O_CLOEXEC) != 0 || pipe2(errorPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputPipe[0], 0);
    // Without O_CREAT the file must already exist; the unused output pipe then just reaches end of
    // file once its write end is closed below.
    if (stdoutPath.empty())
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);

    // argv points into argvText's strings, so argvText must outlive posix_spawn.
    std::vector<std::string> argvText = {kQueueName};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argvText)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::string ppdVariable = "PPD=" + ppdPath;
    std::vector<char*> envp;
    // The filter gets no other environment variables, only PPD when a path is given.
    if (!ppdPath.empty())
        envp.push_back(ppdVariable.data());
    envp.push_back(nullptr);

    // The filter starts with default signal actions, as under CUPS, whatever
    // this test process ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    const int spawned = posix_spawn(&pid_, TARQ_FILTER_PATH, &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's pipe ends so end of file arrives on output_ and errors_ once
    // the filter closes or exits.
    close(inputPipe[0]);
    close(outputPipe[1]);
    close(errorPipe[1]);
    input_ = inputPipe[1];
    output_ = outputPipe[0];
    errors_ = errorPipe[0];
    if (spawned != 0)
        throw std::runtime_error("cannot start " TARQ_FILTER_PATH);
    // A filter that ends early must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

FilterProcess::~FilterProcess()
{
    close_fd(input_);
    close_fd(output_);
    close_fd(errors_);
    // Finish sets pid_ to -1, so only a filter that was never reaped is killed here.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void FilterProcess::WriteInput(const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Keep reading while writing: a filter blocked on a full output pipe
        // would never take more input.
        pollfd fds[] = {{input_, POLLOUT, 0}};
        // The poll result is not checked; on a time-out revents stays 0 and the loop only drains
        // output before trying again.
        poll(fds, 1, 10);
        if (fds[0].revents & (POLLERR | POLLHUP))
            return; // the filter stopped reading; its exit tells why
        if (fds[0].revents & POLLOUT) {
            const ssize_t count = write(input_, bytes.data() + written, bytes.size() - written);
            // EINTR and EAGAIN retry the write; any other error ends the write early.
            if (count < 0 && errno != EINTR && errno != EAGAIN)
                return; // the filter stopped reading; its exit tells why
            if (count > 0)
                written += static_cast<std::size_t>(count);
        }
        ReadAvailable(0);
    }
}

void FilterProcess::CloseInput()
{
    close_fd(input_);
}

void FilterProcess::CloseOutput()
{
    close_fd(output_);
}

void FilterProcess::ReadAvailable(int timeoutMs)
{
    // poll skips negative descriptors, so a stream that already ended drops out on its own.
    pollfd fds[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0)
        return;
    char buffer[65536];
    for (pollfd& entry : fds) {
        // POLLHUP with no data left makes read return 0, which closes that stream.
        if (entry.fd < 0 || !(entry.revents & (POLLIN | POLLHUP)))
            continue;
        const ssize_t count = read(entry.fd, buffer, sizeof buffer);
        // The target is picked before any close, since output_ may become -1 in this pass.
        std::string& target = entry.fd == output_ ? result_.out : result_.err;
        if (count > 0) {
            target.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            if (entry.fd == output_)
                close_fd(output_);
            else
                close_fd(errors_);
        }
    }
}

const std::string& FilterProcess::ReadOutputUntil(std::size_t size)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    // Ending both streams also stops the loop, so a filter that quits early yields a short result
    // without a failure.
    while (result_.out.size() < size && (output_ >= 0 || errors_ >= 0)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "time-out waiting for " << size << " output bytes; have " << result_.out.size();
            break;
        }
        ReadAvailable(50);
    }
    return result_.out;
}

void FilterProcess::WaitUntilAsleep()
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (;;) {
        int unread = 0;
        // FIONREAD on the write end reports the bytes still in the pipe, so sleeping counts only
        // after the filter has taken all input.
        ioctl(input_, FIONREAD, &unread);
        if (unread == 0 && process_state(pid_) == 'S')
            return;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the filter never went to sleep";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void FilterProcess::Signal(int signalNumber)
{
    kill(pid_, signalNumber);
}

FilterResult FilterProcess::Finish()
{
    // Closing the input gives the filter end of file so it can finish and close its outputs.
    CloseInput();
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (output_ >= 0 || errors_ >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "time-out waiting for the filter to end";
            break;
        }
        ReadAvailable(50);
    }
    int status = 0;
    // After a time-out the child may still run, so it is killed first to keep waitpid from
    // blocking.
    if (std::chrono::steady_clock::now() > deadline)
        kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A signal death leaves exitStatus at -1, as FilterResult documents.
    result_.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result_;
}

FilterResult RunFilter(const std::vector<std::string>& arguments, const std::string& ppdPath,
                       const std::string& input)
{
    // No stdoutPath is passed, so the output comes back through the pipe into the result.
    FilterProcess filter(arguments, ppdPath);
    filter.WriteInput(input);
    return filter.Finish();
}

} // namespace rastertest
