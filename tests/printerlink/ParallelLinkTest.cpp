#include "LinkResults.h"
#include "ParallelTransport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ParallelLink, OpenFailuresNameTheirCause)
{
    const std::pair<int, int> cases[] = {{ENOENT, LinkCode::NotFound},        {ENODEV, LinkCode::NotFound},
                                         {ENXIO, LinkCode::NotFound},         {EACCES, LinkCode::PermissionDenied},
                                         {EPERM, LinkCode::PermissionDenied}, {EBUSY, LinkCode::PortBusy}};
    for (const auto &[error, code] : cases)
        EXPECT_EQ(OpenErrorResult(error), code) << error;
    int result = LinkCode::Ok;
    EXPECT_EQ(ParallelTransport::Open("/dev/tarq-no-such-lp", result), nullptr);
    EXPECT_EQ(result, LinkCode::NotFound);
}

// A named pipe stands in for the printer device: written only, reads bring nothing.
TEST(ParallelLink, BytesGoOutAndReadsBringNothing)
{
    std::signal(SIGPIPE, SIG_IGN); // a pipe signals a lost reader; a printer device does not
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("lp").toLocal8Bit();
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    const int reader = open(path.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    int result = -1;
    std::unique_ptr<LinkTransport> port = ParallelTransport::Open(QString::fromLocal8Bit(path), result);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->Write("SELFTEST\r\n", 10, 1000), LinkCode::Ok);
    char buffer[16] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 10);
    EXPECT_EQ(QByteArray(buffer, 10), "SELFTEST\r\n");
    QByteArray received;
    EXPECT_EQ(port->Receive(received, 0), LinkCode::Ok);
    EXPECT_TRUE(received.isEmpty());

    // A device that goes away mid-job: the write fails and says so.
    close(reader);
    EXPECT_EQ(port->Write("X", 1, 1000), LinkCode::WriteFailed);
    EXPECT_FALSE(port->IsUsable());
}
