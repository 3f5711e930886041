/*
 * Implements the printer-link calls over a registry of printer objects keyed by handle. find hands
 * out a shared pointer, so an object stays alive during a call even after the registry lock is
 * released. Each object's own mutex then serializes the calls on it. PortOpen parses the port
 * string, closes the same device on other objects through takeOver, and opens a transport with the
 * settings of that moment. Reads pass through collect, which buffers arrivals in received;
 * ReadDataEOF hands them out up to a size or an end byte.
 */
#include "OurLinkLibrary.h"

#include "LinkResults.h"
#include "OpenTransport.h"
#include "PortString.h"
#include "UsbBus.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {
// Shared by every instance, so a handle of one library is unknown to another.
std::atomic<LinkHandle> nextHandle{1};

// Received bytes held for later reads; beyond this the library stops taking
// more from the transport until reads have taken some.
constexpr qsizetype MaxHeldReceived = 1024 * 1024;

// A negative length, or a null buffer with a positive length, is rejected. A null buffer with
// length 0 passes.
bool isBadBuffer(const char *buffer, int length)
{
    return length < 0 || (buffer == nullptr && length > 0);
}
} // namespace

// Returns a shared copy, so the object outlives the registry lock taken here.
std::shared_ptr<OurLinkLibrary::PrinterObject> OurLinkLibrary::find(LinkHandle handle)
{
    std::lock_guard<std::mutex> lock(registryMutex_);
    const auto found = objects_.find(handle);
    return found == objects_.end() ? nullptr : found->second;
}

// The other objects are copied under the registry lock, which is released before any object lock
// is taken.
void OurLinkLibrary::takeOver(const PortSpec &port, const PrinterObject *newHolder)
{
    std::vector<std::shared_ptr<PrinterObject>> objects;
    {
        std::lock_guard<std::mutex> lock(registryMutex_);
        for (const auto &entry : objects_)
            if (entry.second.get() != newHolder)
                objects.push_back(entry.second);
    }
    // One object lock at a time, so two openers cannot wait for each other.
    for (const std::shared_ptr<PrinterObject> &object : objects) {
        std::lock_guard<std::mutex> lock(object->mutex);
        if (object->transport && IsSameDevice(object->port, port))
            closePort(*object);
    }
}

// Resetting the transport runs its destructor, which closes the device. Buffered bytes are dropped
// so they cannot reach the caller of a later port.
void OurLinkLibrary::closePort(PrinterObject &object)
{
    object.transport.reset();
    object.portString.clear();
    object.received.clear();
}

int OurLinkLibrary::collect(PrinterObject &object)
{
    // Bytes wait here until a read takes them. A printer that floods must not
    // make the store grow while the caller reads in small pieces.
    if (object.received.size() >= MaxHeldReceived)
        return LinkCode::Ok;
    // A read without waiting comes first. The idle wait below happens only when nothing is held at
    // all.
    int result = object.transport->Receive(object.received, 0);
    if (result == LinkCode::Ok && object.received.isEmpty())
        result = object.transport->Receive(object.received, object.settings.readIdleMs);
    // An error is returned only when there is nothing to hand over. If the peer closes after
    // sending 10 bytes, this call gives Ok and those bytes, and a later call gives the error.
    return object.received.isEmpty() ? result : LinkCode::Ok;
}

// Every model name is accepted: the transports do not depend on the model.
int OurLinkLibrary::PrinterCreator(LinkHandle &handle, const QString &)
{
    auto object = std::make_shared<PrinterObject>();
    // The atomic increment gives a unique id without the registry lock.
    const LinkHandle id = nextHandle++;
    {
        std::lock_guard<std::mutex> lock(registryMutex_);
        objects_.emplace(id, std::move(object));
    }
    handle = id;
    return LinkCode::Ok;
}

int OurLinkLibrary::PrinterDestroy(LinkHandle &handle)
{
    // Callers go on using the handle after destroying it: destroying only
    // releases the connection.
    return PortClose(handle);
}

int OurLinkLibrary::PortOpen(LinkHandle handle, const QString &portString)
{
    const std::shared_ptr<PrinterObject> object = find(handle);
    if (!object)
        return LinkCode::InvalidHandle;
    const std::optional<PortSpec> port = ParsePortString(portString);
    if (!port)
        return LinkCode::BadPortString;

    {
        std::lock_guard<std::mutex> lock(object->mutex);
        // The same string on a usable transport returns Ok, so repeated opens are harmless. Any
        // other string, even the same COM port at another baud rate, gives OtherPortOpen.
        if (object->transport) {
            if (object->portString != portString)
                return LinkCode::OtherPortOpen;
            if (object->transport->IsUsable())
                return LinkCode::Ok;
            closePort(*object); // the peer went away meanwhile: open afresh
        }
    }
    // Called without this object's lock, so no thread ever holds two object locks.
    takeOver(*port, object.get());

    std::lock_guard<std::mutex> lock(object->mutex);
    if (object->transport) // opened meanwhile by another thread
        return object->portString == portString ? LinkCode::Ok : LinkCode::OtherPortOpen;
    // Settings are read afresh on each open, so changes to the option file apply from the next
    // open.
    const LinkSettings settings = CurrentLinkSettings();
    int result = LinkCode::Ok;
    // The open runs under the object lock, so other calls on this object wait up to the connect
    // time-out.
    std::unique_ptr<LinkTransport> transport = OpenTransport(*port, settings, result);
    if (!transport)
        return result;
    object->transport = std::move(transport);
    object->portString = portString;
    object->port = *port;
    object->settings = settings;
    return LinkCode::Ok;
}

int OurLinkLibrary::PortClose(LinkHandle handle)
{
    const std::shared_ptr<PrinterObject> object = find(handle);
    if (!object)
        return LinkCode::InvalidHandle;
    std::lock_guard<std::mutex> lock(object->mutex);
    closePort(*object);
    return LinkCode::Ok;
}

int OurLinkLibrary::WriteData(LinkHandle handle, const char *buffer, int length)
{
    const std::shared_ptr<PrinterObject> object = find(handle);
    if (!object)
        return LinkCode::InvalidHandle;
    if (isBadBuffer(buffer, length))
        return LinkCode::BadArgument;
    std::lock_guard<std::mutex> lock(object->mutex);
    if (!object->transport)
        return LinkCode::NotOpen;
    // An empty write succeeds without touching the transport, but only on an open port.
    if (length == 0)
        return LinkCode::Ok;
    return object->transport->Write(buffer, length, object->settings.writeTimeoutMs);
}

int OurLinkLibrary::ReadData(LinkHandle handle, char *buffer, int length, int &count)
{
    // A plain read is ReadDataEOF with start 0 and end byte 0, which means no end byte.
    return ReadDataEOF(handle, buffer, 0, length, 0, 0, count);
}

int OurLinkLibrary::ReadDataEOF(LinkHandle handle, char *buffer, int start, int maximum, int, int endByte,
                                int &count)
{
    count = 0;
    const std::shared_ptr<PrinterObject> object = find(handle);
    if (!object)
        return LinkCode::InvalidHandle;
    // An end byte of 0 means none, so NUL cannot end a read.
    if (start < 0 || isBadBuffer(buffer, maximum) || endByte < 0 || endByte > 255)
        return LinkCode::BadArgument;
    std::lock_guard<std::mutex> lock(object->mutex);
    if (!object->transport)
        return LinkCode::NotOpen;
    if (maximum == 0)
        return LinkCode::Ok;
    const int result = collect(*object);
    // With "OK\r\nXY" held, maximum 10 and end byte 10 (newline): n = min(10, 6) = 6, the newline
    // is at 3, so n becomes 4. The caller gets "OK\r\n" and "XY" stays held.
    qsizetype n = std::min<qsizetype>(maximum, object->received.size());
    if (endByte != 0) {
        const qsizetype end = object->received.indexOf(static_cast<char>(endByte));
        if (end >= 0 && end < n)
            n = end + 1;
    }
    // Writes at buffer + start, so the caller's buffer must hold start + maximum bytes.
    std::memcpy(buffer + start, object->received.constData(), static_cast<size_t>(n));
    object->received.remove(0, n);
    count = static_cast<int>(n);
    return result;
}

int OurLinkLibrary::GetVidPid(char *buffer)
{
    if (buffer == nullptr)
        return LinkCode::BadArgument;
    int result = LinkCode::Ok;
    const std::optional<UsbDeviceInfo> printer = FirstUsbPrinter(result);
    if (!printer)
        return result;
    const QByteArray text = UsbIdentityText(*printer).toLatin1();
    // Zero-filled and cut at VidPidBufferSize - 1 bytes, so the text always ends with a NUL.
    std::memset(buffer, 0, VidPidBufferSize);
    std::memcpy(buffer, text.constData(), static_cast<size_t>(std::min<qsizetype>(text.size(), VidPidBufferSize - 1)));
    return LinkCode::Ok;
}
