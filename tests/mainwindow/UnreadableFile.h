#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// A file that exists but that this thread cannot read, also when the tests
// run as root: its mode is 000 and, while the guard lives, the thread's
// effective capabilities that override file permissions are dropped
// (capabilities are per thread, so other threads are not touched). The
// guard gives both back when it goes.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString &path) : path_(path)
    {
        QFile::setPermissions(path_, QFileDevice::Permissions());
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~UnreadableFile()
    {
        if (lowered_)
            syscall(SYS_capset, &header_, saved_);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString path_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};
