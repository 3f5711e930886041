/*
 * Tests ParsePortString's grammar for USB, serial, parallel and network ports. It also covers how
 * serial and parallel numbers map to device paths, with Option.ini able to override a serial path,
 * and the order of sources for the TCP port. Settings are read afresh on each call, so writing the
 * ini between calls changes the next result.
 */
#include "LinkSettings.h"
#include "PortString.h"
#include "TempProgramFolder.h"
#include "IniFile.h"

#include <gtest/gtest.h>

TEST(PortString, ValidStringsAreTakenApart)
{
    // The result converts to false when a string is refused and gives the parsed fields when
    // accepted.
    const auto usb = ParsePortString("USB");
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->kind, PortKind::Usb);

    // A serial string needs both a port number and a BAUDRATE_ part.
    const auto serial = ParsePortString("COM12,BAUDRATE_115200");
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->kind, PortKind::Serial);
    EXPECT_EQ(serial->number, 12);
    EXPECT_EQ(serial->baudRate, 115200);

    const auto parallel = ParsePortString("LPT2");
    ASSERT_TRUE(parallel);
    EXPECT_EQ(parallel->kind, PortKind::Parallel);
    EXPECT_EQ(parallel->number, 2);

    const auto net = ParsePortString("NET,192.168.0.33");
    ASSERT_TRUE(net);
    EXPECT_EQ(net->kind, PortKind::Net);
    // The octets pack with the first one in the top byte: 192→C0, 168→A8, 0→00, 33→21.
    EXPECT_EQ(net->ipv4, 0xC0A80021u);
    // 223 is the highest first octet accepted; 224 is refused below.
    EXPECT_EQ(ParsePortString("NET,223.255.255.254")->ipv4, 0xDFFFFFFEu);
}

TEST(PortString, MalformedStringsAreRefused)
{
    // Refused strings include wrong case, any spaces, leading zeros, COM0 and COM257, and a rate
    // of 4000001. Also refused are non-digits, path text in the number, a ":port" suffix,
    // non-ASCII digits, a 0 first octet, and first octets of 224 or more.
    const char *const cases[] = {
        "", "usb", "USB ", " USB", "USB1", "COM", "COM3", "COM3,", "COM3,BAUDRATE_", "COM3,BAUDRATE_09600",
        "COM03,BAUDRATE_9600", "COM0,BAUDRATE_9600", "COM257,BAUDRATE_9600", "COM3,baudrate_9600",
        "COM3,BAUDRATE_9600,", "COM3 ,BAUDRATE_9600", "COM3,BAUDRATE_-9600", "COM3,BAUDRATE_4000001",
        "COM/../../etc/passwd,BAUDRATE_9600", "COMx,BAUDRATE_9600", "LPT", "LPT0", "LPT1x", "LPT-1",
        "NET", "NET,", "NET,1.2.3", "NET,1.2.3.4.5", "NET,256.1.1.1", "NET,127.0.0.01", "NET,127.0.0.1 ",
        "NET, 127.0.0.1", "NET,127.0.0.1:9100", "NET,127.0.0.-1", "NET,localhost", "NET,::1", "net,127.0.0.1",
        "NET,127..0.1", "NET,１２７.0.0.1", "NET,0.0.0.0", "NET,0.1.2.3", "NET,224.0.0.1",
        "NET,255.255.255.255"};
    for (const char *text : cases)
        EXPECT_FALSE(ParsePortString(QString::fromUtf8(text))) << text;
}

TEST(PortString, SerialDevicesComeFromTheMappingOnlyWhenItIsAPlainDevicePath)
{
    TempProgramFolder folder;
    const QString option = folder.FilesDir() + "Option.ini";
    // Without a mapping, COM n becomes /dev/ttyS(n-1) and LPT n becomes /dev/lp(n-1).
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(ParallelDevicePath(3), "/dev/lp2");
    // A mapping is taken, after trimming, only when it is a named path under /dev/ with no ".."
    // and no extra characters such as ";". Any other value falls back to /dev/ttyS3 for COM4.
    const std::pair<QString, QString> cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},     {" /dev/pts/7 ", "/dev/pts/7"},
        {"/etc/passwd", "/dev/ttyS3"},        {"/dev/../etc/passwd", "/dev/ttyS3"},
        {"/dev/ttyUSB0;rm", "/dev/ttyS3"},    {"ttyUSB0", "/dev/ttyS3"},
        {"/dev/", "/dev/ttyS3"},              {"", "/dev/ttyS3"}};
    for (const auto &[setting, device] : cases) {
        ASSERT_TRUE(WriteIniValue(option, "PrinterLink", "COM4", setting));
        EXPECT_EQ(SerialDevicePath(4), device) << setting.toStdString();
    }
}

TEST(PortString, TheNetPortComesFromTheEnvironmentThenTheSettingThen9100)
{
    TempProgramFolder folder;
    // With no setting and no environment value, the defaults are port 9100 and a 20 ms read idle
    // time.
    EXPECT_EQ(CurrentLinkSettings().netPort, 9100);
    EXPECT_EQ(CurrentLinkSettings().readIdleMs, 20);
    ASSERT_TRUE(WriteIniValue(folder.FilesDir() + "Option.ini", "PrinterLink", "NetPort", "9200"));
    EXPECT_EQ(CurrentLinkSettings().netPort, 9200);
    // The environment value wins over the ini value.
    qputenv("TARQ_NET_PORT", "9300");
    EXPECT_EQ(CurrentLinkSettings().netPort, 9300);
    qputenv("TARQ_NET_PORT", "70000"); // out of range: ignored
    // The rejected environment value falls back to the ini's 9200, not to 9100.
    EXPECT_EQ(CurrentLinkSettings().netPort, 9200);
    // Unset so the variable does not leak into later tests.
    qunsetenv("TARQ_NET_PORT");
}
