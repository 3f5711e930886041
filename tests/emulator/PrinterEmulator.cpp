/*
 * Emulates a printer on loopback TCP ports and pseudo-terminal serial lines, using one background
 * thread that polls every descriptor. Public methods either hold mutex_ briefly or hand a task to
 * the loop through runInLoop and wait for it, so listeners and connections are opened and closed
 * on the loop thread. Bytes read go first to the connection's log, then through handleInput to the
 * handlers, newest first. Replies pass through queueReply, which applies the reply faults and
 * schedules them, and the loop sends them when due. After each pass the loop notifies changed_,
 * which wakes the Wait methods.
 */
#include "PrinterEmulator.h"

#include "LoopbackAddress.h"
#include "SerialPacing.h"
#include "TsplLineHandler.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace emulator {

namespace {
constexpr std::size_t ReadChunk = 64 * 1024;
// Input no handler takes is dropped beyond this size (it stays in the log).
constexpr std::size_t MaxHeldInput = 1024 * 1024;
constexpr std::size_t FloodChunk = 4096;

// Maps termios speed constants to baud rates: B0 gives 0, and any speed not listed gives -1.
int baudOfSpeed(speed_t speed)
{
    static const struct {
        speed_t speed;
        int baud;
    } table[] = {{B0, 0},           {B1200, 1200},     {B2400, 2400},     {B4800, 4800},
                 {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
                 {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};
    for (const auto &row : table)
        if (row.speed == speed)
            return row.baud;
    return -1;
}
} // namespace

// The handlers' view of one connection during handleInput. It holds references, so it lives only
// for that call.
class PrinterEmulator::Context : public HandlerContext {
public:
    Context(PrinterEmulator &emulator, Connection &connection)
        : emulator_(emulator), connection_(connection)
    {
    }
    void Reply(const std::string &bytes) override { emulator_.queueReply(connection_, bytes); }
    // Only one idle reply can be pending per connection: a later call replaces it, and readFrom
    // clears it whenever bytes arrive.
    void ReplyWhenIdle(const std::string &bytes, int idleMs) override
    {
        connection_.idleReply = bytes;
        connection_.idleDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMs);
    }
    EmulatorState &State() override { return emulator_.state_; }
    int ConnectionId() const override { return connection_.id; }
    void Hangup() override { connection_.hangup = true; }

private:
    PrinterEmulator &emulator_;
    Connection &connection_;
};

PrinterEmulator::PrinterEmulator()
{
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
        std::abort(); // nothing works without the wake pipe
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // The line handler goes in first. AddHandler inserts at the front, so this handler stays the
    // last one tried.
    handlers_.push_back(std::make_unique<TsplLineHandler>());
    // Started last, once the pipe and handlers it uses exist.
    thread_ = std::thread([this] { run(); });
}

PrinterEmulator::~PrinterEmulator()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock; the byte written next wakes the loop out of poll so it sees the
        // flag.
        stopping_ = true;
    }
    const char byte = 0;
    (void)!write(wakeWrite_, &byte, 1);
    // Joined before any descriptor is closed, so the loop never polls a closed one.
    thread_.join();
    for (auto &listener : listeners_)
        if (listener->fd >= 0)
            close(listener->fd);
    // Serial connections use the master descriptor, which is closed below with its line, so they
    // are skipped here.
    for (auto &connection : connections_)
        if (connection->fd >= 0 && !connection->serial)
            close(connection->fd);
    for (SerialLine &line : serialLines_) {
        close(line.masterFd);
        close(line.slaveFd);
    }
    close(wakeRead_);
    close(wakeWrite_);
}

// Each task gets a ticket. The loop counts finished tasks in tasksDone_ and notifies changed_, so
// the caller returns only once its own task has run; this is why tasks may capture the caller's
// locals by reference. Called from a task or a handler on the loop thread, it would wait forever.
void PrinterEmulator::runInLoop(const std::function<void()> &task)
{
    std::unique_lock<std::mutex> lock(mutex_);
    tasks_.push_back(task);
    const std::size_t ticket = ++tasksQueued_;
    const char byte = 0;
    (void)!write(wakeWrite_, &byte, 1);
    changed_.wait(lock, [&] { return tasksDone_ >= ticket; });
}

int PrinterEmulator::ListenTcp(const std::string &address, int port)
{
    int result = -1;
    runInLoop([&] {
        // bound starts as the requested port; after a bind to port 0 it holds the port the system
        // chose.
        int bound = port;
        const int fd = openListener(address, bound);
        if (fd < 0)
            return;
        // While refusing, the port is still bound once to learn its number, then closed. The
        // listener is kept with fd -1 so setListening can reopen it on the same port.
        if (refusing_)
            close(fd);
        listeners_.push_back(std::make_unique<Listener>(Listener{address, bound, refusing_ ? -1 : fd}));
        // result stays -1 when the address is not loopback or the bind fails.
        result = bound;
    });
    return result;
}

int PrinterEmulator::openListener(const std::string &address, int &port)
{
    in_addr parsed{};
    if (!ParseLoopbackAddress(address, parsed) || port < 0 || port > 65535)
        return -1;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    // Lets the same port be bound again right after setListening closes it, even while old
    // connections are still closing.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr = parsed;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof socketAddress;
    if (bind(fd, reinterpret_cast<sockaddr *>(&socketAddress), length) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&socketAddress), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(socketAddress.sin_port);
    return fd;
}

std::string PrinterEmulator::OpenSerial()
{
    std::string path;
    runInLoop([&] {
        // A pseudo-terminal pair: the emulator reads and writes the master end, and the path
        // returned names the device end the tool opens.
        const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0)
            return;
        char name[128] = {};
        if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
            close(master);
            return;
        }
        // The emulator keeps the device end open as well; HoldSerialInput acts on it.
        const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0) {
            close(master);
            return;
        }
        termios settings{};
        tcgetattr(slave, &settings);
        // Raw mode, so bytes pass unchanged, with no echo, line editing or newline translation.
        cfmakeraw(&settings);
        tcsetattr(slave, TCSANOW, &settings);
        // Non-blocking, so readFrom and sendDue return on EAGAIN instead of stalling the loop.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

        serialLines_.push_back({master, slave, name});
        addConnection(master, true);
        path = name;
    });
    return path;
}

// Reports the most recently opened line. It returns 0 with no line or on failure, and -1 for a
// speed baudOfSpeed does not list.
int PrinterEmulator::SerialBaudRate() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (serialLines_.empty())
        return 0;
    // On a pseudo-terminal the master end reports the settings of the device end.
    termios settings{};
    if (tcgetattr(serialLines_.back().masterFd, &settings) != 0)
        return 0;
    return baudOfSpeed(cfgetospeed(&settings));
}

void PrinterEmulator::PaceSerial(int baud)
{
    // A negative rate becomes 0, which turns pacing off.
    runInLoop([&] { pacingBaud_ = std::max(baud, 0); });
}

bool PrinterEmulator::paced(const Connection &connection) const
{
    return connection.serial && pacingBaud_ > 0;
}

void PrinterEmulator::AddHandler(std::unique_ptr<ProtocolHandler> handler)
{
    // Under the lock because the loop walks handlers_ while holding it; the newest handler is
    // tried first.
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.insert(handlers_.begin(), std::move(handler));
}

void PrinterEmulator::SetReplyFaults(const ReplyFaults &faults)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Applies from the next queueReply on; replies already queued keep the faults they were queued
    // with.
    replyFaults_ = faults;
}

void PrinterEmulator::DropConnectionAfter(std::size_t bytes)
{
    // Sets the budget on each open TCP connection, and in dropAfter_ for connections accepted
    // later; serial lines are never dropped this way. The first connection to use up its budget
    // clears the budget everywhere, so only one drop happens.
    runInLoop([&] {
        dropAfter_ = bytes;
        for (auto &connection : connections_)
            if (!connection->serial && connection->fd >= 0)
                connection->dropAfter = bytes;
    });
}

void PrinterEmulator::DropConnections()
{
    // Only TCP connections are closed; serial lines stay open.
    runInLoop([&] {
        for (auto &connection : connections_)
            if (!connection->serial && connection->fd >= 0)
                closeConnection(*connection);
    });
}

void PrinterEmulator::RefuseConnections(bool refuse)
{
    runInLoop([&] {
        refusing_ = refuse;
        // Listeners are open only when the emulator is neither refusing nor in an update restart.
        setListening(!refusing_ && !restarting_);
    });
}

void PrinterEmulator::SwitchOff()
{
    // Drops the existing TCP connections, then closes the listeners; serial lines are left open.
    DropConnections();
    RefuseConnections(true);
}

void PrinterEmulator::SwitchOn()
{
    RefuseConnections(false);
}

void PrinterEmulator::HoldSerialInput(bool hold)
{
    // Stopping the device end's output keeps whatever the tool writes there
    // from reaching the master end.
    runInLoop([&] {
        for (const SerialLine &line : serialLines_)
            tcflow(line.slaveFd, hold ? TCOOFF : TCOON);
    });
}

// Reopens on the stored port, so a listener first bound to port 0 comes back on the port it was
// given. If the reopen fails, fd stays -1 and the next call with listening true tries again.
void PrinterEmulator::setListening(bool listening)
{
    for (auto &listener : listeners_) {
        if (!listening && listener->fd >= 0) {
            close(listener->fd);
            listener->fd = -1;
        } else if (listening && listener->fd < 0) {
            int port = listener->port;
            listener->fd = openListener(listener->address, port);
        }
    }
}

// A restarting printer refuses connections until it is up again.
void PrinterEmulator::followRestart()
{
    // Checked on each loop pass; pollTimeoutMs wakes the loop at restartUntil so the listeners
    // reopen then.
    const bool restarting = state_.ota.restartUntil > std::chrono::steady_clock::now();
    if (restarting == restarting_)
        return;
    restarting_ = restarting;
    setListening(!refusing_ && !restarting_);
}

void PrinterEmulator::WithState(const std::function<void(EmulatorState &)> &action)
{
    // action runs with the lock held, so the loop is paused until it returns.
    std::lock_guard<std::mutex> lock(mutex_);
    action(state_);
}

bool PrinterEmulator::WaitForState(const std::function<bool(const EmulatorState &)> &predicate,
                                   int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked under the lock each time the loop notifies after a pass. False
    // means the timeout passed with the predicate still false.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return predicate(state_); });
}

void PrinterEmulator::SetLineReply(const std::string &line, const std::string &reply)
{
    WithState([&](EmulatorState &state) { state.lineReplies[line] = reply; });
}

std::vector<std::string> PrinterEmulator::Lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.lines;
}

std::vector<ConnectionLog> PrinterEmulator::Connections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return logs_;
}

// Joined in connection order, not in the order bytes arrived across connections.
std::string PrinterEmulator::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const ConnectionLog &log : logs_)
        all += log.received;
    return all;
}

void PrinterEmulator::ClearLogs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Entries are emptied rather than removed, because connection ids index logs_; floodBytes and
    // open are left as they are.
    for (ConnectionLog &log : logs_) {
        log.received.clear();
        log.sent.clear();
    }
}

std::size_t PrinterEmulator::totalReceived() const
{
    // Called with mutex_ held, from within WaitForLogs.
    std::size_t total = 0;
    for (const ConnectionLog &log : logs_)
        total += log.received.size();
    return total;
}

bool PrinterEmulator::WaitForReceived(std::size_t totalBytes, int timeoutMs) const
{
    return WaitForLogs([&](const std::vector<ConnectionLog> &) { return totalReceived() >= totalBytes; },
                       timeoutMs);
}

bool PrinterEmulator::WaitForConnections(int count, int timeoutMs) const
{
    return WaitForLogs(
        [&](const std::vector<ConnectionLog> &logs) {
            // Closed connections still count, since their logs stay.
            return std::count_if(logs.begin(), logs.end(),
                                 [](const ConnectionLog &log) { return log.transport == "tcp"; }) >= count;
        },
        timeoutMs);
}

bool PrinterEmulator::WaitForLogs(const std::function<bool(const std::vector<ConnectionLog> &)> &predicate,
                                  int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return predicate(logs_); });
}

void PrinterEmulator::run()
{
    // The lock is held for the whole pass except while in poll.
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        followRestart();
        // Entry 0 is the wake pipe, so runInLoop and the destructor can interrupt poll.
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
        std::vector<Listener *> polledListeners;
        std::vector<Connection *> polledConnections;
        for (auto &listener : listeners_) {
            if (listener->fd < 0)
                continue;
            fds.push_back({listener->fd, POLLIN, 0});
            polledListeners.push_back(listener.get());
        }
        const TimePoint now = std::chrono::steady_clock::now();
        for (auto &connection : connections_) {
            if (connection->fd < 0)
                continue;
            // POLLOUT is asked for only when a reply is due or a flood is on; otherwise a writable
            // socket would end every poll at once.
            const bool sendNow = (!connection->outgoing.empty() && connection->outgoing.front().due <= now) ||
                                 (connection->outgoing.empty() && connection->flooding);
            // A paced line is not read before readAllowed, which limits how fast the tool's writes
            // are taken in.
            const bool readNow = !paced(*connection) || connection->readAllowed <= now;
            fds.push_back({connection->fd, static_cast<short>((readNow ? POLLIN : 0) | (sendNow ? POLLOUT : 0)), 0});
            polledConnections.push_back(connection.get());
        }
        // The timeout is -1 when nothing is scheduled, meaning wait until a descriptor or the wake
        // pipe is ready.
        const int timeout = pollTimeoutMs();

        lock.unlock();
        poll(fds.data(), fds.size(), timeout);
        lock.lock();

        // Several wake bytes may have piled up; draining them all keeps the next poll from
        // returning at once.
        char drain[64];
        while (read(wakeRead_, drain, sizeof drain) > 0) {
        }
        while (!tasks_.empty()) {
            const std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            // Tasks run with the lock held. tasksDone_ rises after each one, and the notify at the
            // end of the pass releases their callers.
            task();
            ++tasksDone_;
        }
        if (stopping_)
            break;

        // A task may have closed what was polled: act only on what is still open.
        std::size_t index = 1;
        for (Listener *listener : polledListeners) {
            const pollfd &polled = fds[index++];
            if (listener->fd == polled.fd && (polled.revents & POLLIN))
                acceptClients(*listener);
        }
        for (Connection *connection : polledConnections) {
            const pollfd &polled = fds[index++];
            if (connection->fd == polled.fd && (polled.revents & (POLLIN | POLLHUP | POLLERR)))
                readFrom(*connection);
        }
        // Each step checks fd again, because the step before it may have closed the connection.
        for (auto &connection : connections_) {
            if (connection->fd >= 0)
                sendDue(*connection);
            if (connection->fd >= 0)
                sendFlood(*connection);
            if (connection->fd >= 0)
                sendIdleReply(*connection);
        }
        // Closed connections leave the list only here, once every pointer gathered this pass is no
        // longer used; their logs stay.
        std::erase_if(connections_, [](const auto &connection) { return connection->fd < 0; });
        changed_.notify_all();
    }
    changed_.notify_all();
}

int PrinterEmulator::pollTimeoutMs() const
{
    const TimePoint now = std::chrono::steady_clock::now();
    long long earliest = -1;
    auto consider = [&](TimePoint due) {
        // Rounded up so the loop does not wake just before a due time and spin: a due time 0.3 ms
        // ahead waits 1 ms, and past due times give 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
        const long long ms = std::max<long long>(0, wait.count());
        if (earliest < 0 || ms < earliest)
            earliest = ms;
    };
    // The end of a restart needs a wake-up so followRestart can reopen the listeners.
    if (restarting_)
        consider(state_.ota.restartUntil);
    for (const auto &connection : connections_) {
        if (connection->fd < 0)
            continue;
        if (!connection->outgoing.empty())
            consider(connection->outgoing.front().due);
        if (!connection->idleReply.empty())
            consider(connection->idleDue);
        if (paced(*connection) && connection->readAllowed > now)
            consider(connection->readAllowed);
    }
    return static_cast<int>(std::min<long long>(earliest, INT_MAX));
}

void PrinterEmulator::acceptClients(Listener &listener)
{
    for (;;) {
        // Loops until accept4 fails, so one wake-up takes every pending client.
        const int fd = accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // New TCP connections inherit any pending drop budget.
        addConnection(fd, false).dropAfter = dropAfter_;
    }
}

PrinterEmulator::Connection &PrinterEmulator::addConnection(int fd, bool serial)
{
    auto connection = std::make_unique<Connection>();
    // Ids count from 1 in opening order, and logs_ is only ever appended to, so id - 1 indexes
    // this connection's log.
    connection->id = static_cast<int>(logs_.size()) + 1;
    connection->fd = fd;
    connection->serial = serial;
    logs_.push_back({connection->id, serial ? "serial" : "tcp", {}, {}, true});
    connections_.push_back(std::move(connection));
    return *connections_.back();
}

void PrinterEmulator::readFrom(Connection &connection)
{
    char buffer[ReadChunk];
    // A paced line reads at most PacedSliceBytes per call; other connections read up to 64 KiB.
    const std::size_t limit = paced(connection) ? PacedSliceBytes(pacingBaud_) : sizeof buffer;
    for (;;) {
        const ssize_t n = read(connection.fd, buffer, limit);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0) {
            // A pseudo-terminal reports an error while no device end is open;
            // it stays usable for the next open.
            if (!connection.serial)
                closeConnection(connection);
            return;
        }
        std::size_t count = static_cast<std::size_t>(n);
        // Bytes past the drop budget are neither logged nor handled. Example: a budget of 100 and
        // a 150-byte read log 100 bytes, then the connection closes.
        if (connection.dropAfter > 0)
            count = std::min(count, connection.dropAfter);
        logs_[connection.id - 1].received.append(buffer, count);
        if (connection.dropAfter > 0) {
            connection.dropAfter -= count;
            if (connection.dropAfter == 0) {
                // Clearing every budget makes this a single drop, so later connections are not
                // cut.
                dropAfter_ = 0;
                for (auto &other : connections_)
                    other->dropAfter = 0;
                closeConnection(connection);
                return;
            }
        }
        connection.idleReply.clear(); // the printer is not idle
        connection.input.append(buffer, count);
        handleInput(connection);
        if (connection.hangup) {
            closeConnection(connection);
            return;
        }
        if (paced(connection)) {
            // A paced line takes one read per pass; readAllowed moves forward by the time count
            // bytes need at pacingBaud_.
            connection.readAllowed = NextPacedRead(connection.readAllowed, count, pacingBaud_);
            return;
        }
    }
}

void PrinterEmulator::handleInput(Connection &connection)
{
    // Offers the front of the input to each handler in turn until one consumes bytes or asks for
    // more. After a consume, the remaining input starts again from the first handler. A hold stops
    // processing until the next read. When no handler claims the input, its first byte is dropped
    // and the rest is retried.
    Context context(*this, connection);
    bool progress = true;
    while (progress && !connection.input.empty() && !connection.hangup) {
        progress = false;
        bool held = false;
        for (auto &handler : handlers_) {
            const HandlerResult result = handler->Handle(connection.input, context);
            if (result.kind == HandlerResult::Consumed && result.count > 0) {
                // Clamped, so a handler reporting more bytes than it was given cannot erase past
                // the end.
                connection.input.erase(0, std::min(result.count, connection.input.size()));
                progress = true;
                break;
            }
            if (result.kind == HandlerResult::NeedMore) {
                held = true; // this format has begun: wait for the rest
                break;
            }
        }
        if (!progress && !held)
            connection.input.erase(0, 1); // no format knows this byte
        progress = progress || !held;
    }
    // A hold that never completes would grow without end, so held bytes past 1 MiB are discarded.
    if (connection.input.size() > MaxHeldInput)
        connection.input.clear();
}

void PrinterEmulator::queueReply(Connection &connection, const std::string &reply)
{
    // These faults apply to every reply from any handler, including replies made through
    // ReplyWhenIdle.
    if (replyFaults_.noReply || reply.empty())
        return;
    std::string bytes = reply;
    // Flips the lowest bit, so a first byte of 1B becomes 1A.
    if (replyFaults_.wrongFirstByte)
        bytes[0] = static_cast<char>(bytes[0] ^ 0x01);
    if (replyFaults_.shortReply > 0 && replyFaults_.shortReply < bytes.size())
        bytes.resize(replyFaults_.shortReply);
    // Once set, flooding is never cleared for this connection by this class.
    connection.flooding = connection.flooding || replyFaults_.flood;
    TimePoint due = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyFaults_.replyDelayMs);
    // A reply is never due before the one queued ahead of it, so replies leave in order even if
    // the delay was lowered.
    if (!connection.outgoing.empty())
        due = std::max(due, connection.outgoing.back().due);
    // Example: a delay of 50, splitAt 3 and a pause of 20 on an 8-byte reply send 3 bytes at +50
    // ms and 5 bytes at +70 ms.
    const std::size_t split = replyFaults_.splitAt;
    if (split > 0 && split < bytes.size()) {
        connection.outgoing.push_back({due, bytes.substr(0, split)});
        connection.outgoing.push_back({due + std::chrono::milliseconds(replyFaults_.splitPauseMs), bytes.substr(split)});
    } else {
        connection.outgoing.push_back({due, bytes});
    }
}

void PrinterEmulator::sendDue(Connection &connection)
{
    const TimePoint now = std::chrono::steady_clock::now();
    while (!connection.outgoing.empty() && connection.outgoing.front().due <= now) {
        std::string &bytes = connection.outgoing.front().bytes;
        // Serial lines use write; sockets use send with MSG_NOSIGNAL, so a closed peer gives an
        // error instead of SIGPIPE.
        const ssize_t n = connection.serial ? write(connection.fd, bytes.data(), bytes.size())
                                            : send(connection.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0) {
            // An error closes a TCP connection; a serial line keeps its queue and tries again on a
            // later pass.
            if (errno != EAGAIN && errno != EINTR && !connection.serial)
                closeConnection(connection);
            return;
        }
        // Only what was written is logged; after a partial write, the rest stays at the front for
        // the next POLLOUT.
        logs_[connection.id - 1].sent.append(bytes.data(), static_cast<std::size_t>(n));
        bytes.erase(0, static_cast<std::size_t>(n));
        if (!bytes.empty())
            return;
        connection.outgoing.pop_front();
    }
}

void PrinterEmulator::sendFlood(Connection &connection)
{
    // Floods only while no reply is queued, so queued replies still go out whole.
    if (!connection.flooding || !connection.outgoing.empty())
        return;
    // One chunk per turn of the loop, so the emulator keeps serving the rest.
    static const std::string filler(FloodChunk, 'U');
    const ssize_t n = connection.serial ? write(connection.fd, filler.data(), filler.size())
                                        : send(connection.fd, filler.data(), filler.size(), MSG_NOSIGNAL);
    if (n < 0) {
        if (errno != EAGAIN && errno != EINTR && !connection.serial)
            closeConnection(connection);
        return;
    }
    // Flood bytes are counted in floodBytes rather than added to sent, so sent holds only replies.
    logs_[connection.id - 1].floodBytes += static_cast<std::size_t>(n);
}

void PrinterEmulator::sendIdleReply(Connection &connection)
{
    if (connection.idleReply.empty() || connection.idleDue > std::chrono::steady_clock::now())
        return;
    // Goes through queueReply so the reply faults apply. It leaves at once only when replyDelayMs
    // is 0; otherwise a later pass sends it.
    queueReply(connection, connection.idleReply);
    connection.idleReply.clear();
    sendDue(connection);
}

void PrinterEmulator::closeConnection(Connection &connection)
{
    // Returns at once for a connection already closed, so the several close paths in one pass do
    // not repeat the work.
    if (connection.fd < 0)
        return;
    // A serial connection's descriptor belongs to its SerialLine and stays open for the next tool.
    if (!connection.serial)
        close(connection.fd);
    connection.fd = -1;
    // Pending replies are dropped; the connection is removed from connections_ at the end of the
    // loop pass.
    connection.outgoing.clear();
    logs_[connection.id - 1].open = false;
}

} // namespace emulator
