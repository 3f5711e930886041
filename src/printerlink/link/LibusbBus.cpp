/*
 * Gives the program USB printers through libusb. LibusbBus owns one libusb context, lists the
 * devices on the bus and opens one chosen by bus number and address. Both paths use
 * findPrinterInterface, which looks in the device's configuration descriptor for a printer-class
 * interface setting with a bulk OUT endpoint. Open claims that interface, selects its alternate
 * setting and hands the handle to a UsbTransport. The transport sends through the bulk OUT
 * endpoint and reads through bulk IN when there is one. It owns the handle and releases and closes
 * it when destroyed.
 */
#include "LibusbBus.h"

#include "LinkResults.h"

#include <libusb.h>

#include <algorithm>

namespace {
// USB interface class code of printers; settings of any other class are skipped.
constexpr quint8 PrinterInterfaceClass = 7;
// Largest piece handed to one bulk transfer. Write splits longer data, so 150 KiB goes as 64, 64
// and 22 KiB, and each piece gets the full time-out.
constexpr int WriteChunk = 64 * 1024;
constexpr int ReadChunk = 16 * 1024; // a multiple of every bulk packet size

// What a printer's data needs: the interface number and alternate setting to claim, and the bulk
// endpoint addresses, which carry the direction bit.
struct PrinterInterface {
    int number = -1;
    int alternate = 0;
    unsigned char endpointOut = 0;
    unsigned char endpointIn = 0; // 0: the printer does not answer
};

// Returns the active configuration descriptor, or configuration 0 when the active one cannot be
// read. The caller must free a non-null result.
libusb_config_descriptor *configOf(libusb_device *device)
{
    libusb_config_descriptor *config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) == 0)
        return config;
    if (libusb_get_config_descriptor(device, 0, &config) == 0)
        return config;
    return nullptr;
}

// The first printer-class interface setting with a bulk OUT endpoint.
std::optional<PrinterInterface> findPrinterInterface(libusb_device *device)
{
    libusb_config_descriptor *config = configOf(device);
    if (config == nullptr)
        return std::nullopt;
    // The loops stop at the first qualifying setting. Within it the first bulk IN and the first
    // bulk OUT endpoint are taken. A printer setting without bulk OUT is passed over, so a later
    // one can still match.
    std::optional<PrinterInterface> found;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface &usbInterface = config->interface[i];
        for (int a = 0; a < usbInterface.num_altsetting && !found; ++a) {
            const libusb_interface_descriptor &setting = usbInterface.altsetting[a];
            if (setting.bInterfaceClass != PrinterInterfaceClass)
                continue;
            PrinterInterface candidate;
            candidate.number = setting.bInterfaceNumber;
            candidate.alternate = setting.bAlternateSetting;
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor &endpoint = setting.endpoint[e];
                if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                    continue;
                if (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) {
                    if (candidate.endpointIn == 0)
                        candidate.endpointIn = endpoint.bEndpointAddress;
                } else if (candidate.endpointOut == 0) {
                    candidate.endpointOut = endpoint.bEndpointAddress;
                }
            }
            if (candidate.endpointOut != 0)
                found = candidate;
        }
    }
    // Freed on every path that got a descriptor; found holds only copied field values.
    libusb_free_config_descriptor(config);
    return found;
}

// Maps a libusb error from opening or claiming to a LinkCode. Any other error, such as a vanished
// device, reads as NotFound.
int openErrorResult(int error)
{
    switch (error) {
    case LIBUSB_ERROR_ACCESS:
        return LinkCode::PermissionDenied;
    case LIBUSB_ERROR_BUSY:
        return LinkCode::PortBusy;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return LinkCode::TransportUnavailable;
    default:
        return LinkCode::NotFound;
    }
}

class UsbTransport : public LinkTransport {
public:
    UsbTransport(libusb_device_handle *handle, const PrinterInterface &printer)
        : handle_(handle), printer_(printer)
    {
    }
    ~UsbTransport() override
    {
        libusb_release_interface(handle_, printer_.number);
        libusb_close(handle_); // gives the interface back to the kernel driver
    }

    // Sends in pieces of at most WriteChunk, each bounded by timeoutMs. It adds what each transfer
    // moved to sent even when that transfer failed.
    int Write(const char *data, qint64 length, int timeoutMs) override
    {
        qint64 sent = 0;
        while (sent < length) {
            const int chunk = static_cast<int>(std::min<qint64>(WriteChunk, length - sent));
            int transferred = 0;
            const int error = libusb_bulk_transfer(
                handle_, printer_.endpointOut,
                reinterpret_cast<unsigned char *>(const_cast<char *>(data + sent)), chunk, &transferred,
                static_cast<unsigned>(timeoutMs));
            sent += transferred;
            if (error == LIBUSB_ERROR_TIMEOUT && transferred > 0)
                continue; // slow, but moving
            // A time-out that moved nothing means no progress for timeoutMs and fails the write. A
            // vanished device also makes IsUsable and later reads report failure.
            if (error != 0) {
                gone_ = gone_ || error == LIBUSB_ERROR_NO_DEVICE;
                return LinkCode::WriteFailed;
            }
        }
        return LinkCode::Ok;
    }

    int Receive(QByteArray &received, int waitMs) override
    {
        if (gone_)
            return LinkCode::ReadFailed;
        // A printer without bulk IN never answers, so reads succeed empty instead of failing.
        if (printer_.endpointIn == 0)
            return LinkCode::Ok;
        unsigned char buffer[ReadChunk];
        int transferred = 0;
        // libusb reads 0 as "no time-out".
        const int error = libusb_bulk_transfer(handle_, printer_.endpointIn, buffer, ReadChunk, &transferred,
                                               static_cast<unsigned>(std::max(waitMs, 1)));
        // Appended even when the transfer failed, because libusb may have moved some bytes before
        // the error.
        received.append(reinterpret_cast<const char *>(buffer), transferred);
        if (error == 0 || error == LIBUSB_ERROR_TIMEOUT)
            return LinkCode::Ok;
        gone_ = gone_ || error == LIBUSB_ERROR_NO_DEVICE;
        // Bytes that did arrive count as success, so the caller gets them. If the device is gone,
        // the next read fails at the gone_ check.
        return transferred > 0 ? LinkCode::Ok : LinkCode::ReadFailed;
    }

    bool IsUsable() override { return !gone_; }

private:
    libusb_device_handle *handle_;
    PrinterInterface printer_;
    bool gone_ = false;
};
} // namespace

// A failed init leaves context_ null, and Devices and Open then answer TransportUnavailable
// without calling libusb.
LibusbBus::LibusbBus()
{
    if (libusb_init(&context_) != 0)
        context_ = nullptr;
}

LibusbBus::~LibusbBus()
{
    if (context_ != nullptr)
        libusb_exit(context_);
}

int LibusbBus::Devices(QList<UsbDeviceInfo> &devices)
{
    // Cleared first, so every failure leaves an empty list.
    devices.clear();
    if (context_ == nullptr)
        return LinkCode::TransportUnavailable;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context_, &list);
    if (count < 0)
        return LinkCode::TransportUnavailable;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor{};
        // A device whose descriptor cannot be read is left out; the listing as a whole still
        // succeeds.
        if (libusb_get_device_descriptor(list[i], &descriptor) != 0)
            continue;
        UsbDeviceInfo device;
        device.vendorId = descriptor.idVendor;
        device.productId = descriptor.idProduct;
        device.printerClass = findPrinterInterface(list[i]).has_value();
        device.busNumber = libusb_get_bus_number(list[i]);
        device.address = libusb_get_device_address(list[i]);
        devices.append(device);
    }
    // The 1 unreferences the listed devices. Only copied numbers leave this call.
    libusb_free_device_list(list, 1);
    return LinkCode::Ok;
}

std::unique_ptr<LinkTransport> LibusbBus::Open(const UsbDeviceInfo &wanted, int &result)
{
    result = LinkCode::NotFound;
    if (context_ == nullptr) {
        result = LinkCode::TransportUnavailable;
        return nullptr;
    }
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context_, &list);
    std::unique_ptr<LinkTransport> transport;
    // When the list cannot be read, count is negative, the loop does not run and result stays
    // NotFound.
    for (ssize_t i = 0; i < count && !transport; ++i) {
        if (libusb_get_bus_number(list[i]) != wanted.busNumber ||
            libusb_get_device_address(list[i]) != wanted.address)
            continue;
        const std::optional<PrinterInterface> printer = findPrinterInterface(list[i]);
        libusb_device_handle *handle = nullptr;
        // A matching device without a printer interface ends the search with NotFound.
        if (!printer)
            break;
        const int openError = libusb_open(list[i], &handle);
        if (openError != 0) {
            result = openErrorResult(openError);
            break;
        }
        libusb_set_auto_detach_kernel_driver(handle, 1); // unsupported on some systems: then claim tells
        int error = libusb_claim_interface(handle, printer->number);
        // A nonzero alternate setting is selected explicitly after the claim. If that fails, the
        // claim is released before the handle is closed below.
        if (error == 0 && printer->alternate != 0) {
            error = libusb_set_interface_alt_setting(handle, printer->number, printer->alternate);
            if (error != 0)
                libusb_release_interface(handle, printer->number);
        }
        if (error != 0) {
            libusb_close(handle);
            result = openErrorResult(error);
            break;
        }
        result = LinkCode::Ok;
        transport = std::make_unique<UsbTransport>(handle, *printer);
    }
    // A negative count means libusb allocated no list, so nothing is freed.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return transport;
}
