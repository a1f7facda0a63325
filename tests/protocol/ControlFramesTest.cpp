/*
 * Checks control frame builders byte for byte, their refusal of bad addresses, and the view of the
 * buffer that the transports read. A builder leaves its frame at the start of the global TxBuffer
 * and returns the length, so a check builds first and then reads that many bytes back. The fixture
 * fills TxBuffer with a marker byte before each test, which lets the refusal test show that
 * nothing was written.
 */
#include <functional>

#include <QFile>

#include "protocol/ControlFrames.h"
#include "protocol/Errors.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace {

using ControlFramesTest = ProtocolTest;

// Each expected frame is its data plus 24 bytes, with the data length at offsets 10 and 16: a
// relay frame has 10 data bytes (0A) and is 34 long. Numbers go low byte first, so width 320
// (0x0140) is 40 01, and height 65536 + 64 keeps only its low 16 bits, 40 00. In the last case the
// blanks around the address are dropped, the empty mask becomes four zero bytes, and "10.0.0" gets
// a zero fourth part.
TEST_F(ControlFramesTest, FramesMatchTheirBytesAndAreDumped) {
    const struct {
        const char* name;
        std::function<int()> build;
        const char* frame;
    } cases[] = {
        {"relay 1 on", [] { return BuildRelayFrame(1, true, false); },
         "55 AA 00 00 01 00 00 C8 00 00 0A 00 00 00 00 00 0A 00 00 00"
         "01 00 00 00 00 00 00 00 00 00 00 00 0D 0A"},
        {"relay 2 on", [] { return BuildRelayFrame(2, false, true); },
         "55 AA 00 00 02 00 00 C8 00 00 0A 00 00 00 00 00 0A 00 00 00"
         "00 00 00 00 00 01 00 00 00 00 00 00 0D 0A"},
        {"screen off", [] { return BuildScreenSwitchFrame(3, true); },
         "55 AA 00 00 03 00 00 C6 00 00 03 00 00 00 00 00 03 00 00 00 01 00 00 00 00 0D 0A"},
        {"screen on", [] { return BuildScreenSwitchFrame(3, false); },
         "55 AA 00 00 03 00 00 C6 00 00 03 00 00 00 00 00 03 00 00 00 00 00 00 00 00 0D 0A"},
        {"break off", [] { return BuildBreakOffFrame(5); },
         "55 AA 00 00 05 00 00 DC 00 00 02 00 00 00 00 00 02 00 00 00 00 00 00 00 0D 0A"},
        {"panel 64x32 dual", [] { return BuildLedSizeFrame(1, 64, 32, 2); },
         "55 AA 00 00 01 00 00 C1 00 00 07 00 00 00 00 00 07 00 00 00"
         "40 00 20 00 02 00 00 00 00 0D 0A"},
        {"panel 320 wide, low 16 bits", [] { return BuildLedSizeFrame(1, 320, 65536 + 64, 3); },
         "55 AA 00 00 01 00 00 C1 00 00 07 00 00 00 00 00 07 00 00 00"
         "40 01 40 00 03 00 00 00 00 0D 0A"},
        {"serial address 7 at 115200", [] { return BuildSerialSetupFrame(7, 1); },
         "55 AA 00 00 01 00 00 CB 00 00 04 00 00 00 01 01 04 00 00 00 01 07 00 00 00 00 0D 0A"},
        {"network",
         [] { return BuildNetworkSetupFrame("192.168.3.123", "255.255.255.0", "192.168.3.254"); },
         "55 AA 00 00 01 00 00 CD 00 00 0C 00 00 00 00 00 0C 00 00 00"
         "C0 A8 03 7B FF FF FF 00 C0 A8 03 FE 00 00 0D 0A"},
        {"network, empty mask, blanks, three parts",
         [] { return BuildNetworkSetupFrame(" 192.168.1.5\t", "", "10.0.0"); },
         "55 AA 00 00 01 00 00 CD 00 00 0C 00 00 00 00 00 0C 00 00 00"
         "C0 A8 01 05 00 00 00 00 0A 00 00 00 00 00 0D 0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = Hex(c.frame);
        // Asserted, not expected: with a wrong length the byte comparison below would say little,
        // so the test stops here and the remaining cases do not run.
        ASSERT_EQ(c.build(), expected.size());
        EXPECT_EQ(Sent(expected.size()), expected);
        EXPECT_FALSE(QFile::exists("framefile.bin"));
    }
}

// A part that is no number gives a ConversionError quoting just that part, which may be empty. A
// number outside 0..255 gives a FrameError naming the field, the whole address and the part,
// counted from 1.
TEST_F(ControlFramesTest, NetworkSetupRefusesBadAddressesBeforeBuilding) {
    const struct {
        const char* ip;
        const char* mask;
        const char* gateway;
        bool conversion; // ConversionError, else FrameError
        const char* message;
    } cases[] = {
        {"192.168.1.x", "255.255.255.0", "192.168.1.1", true, "'x' is not a valid integer value"},
        {"192.168.1.", "255.255.255.0", "192.168.1.1", true, "'' is not a valid integer value"},
        {"192.168.1.5", "255.255.255.0", "192.168.1.$", true, "'$' is not a valid integer value"},
        {"1.2.3.300", "255.255.255.0", "1.2.3.1", false,
         "IP address '1.2.3.300': part 4 (300) is outside 0..255"},
        {"1.2.3.4", "255.-1.255.0", "1.2.3.1", false,
         "Subnet mask '255.-1.255.0': part 2 (-1) is outside 0..255"},
        {"1.2.3.4", "255.255.255.0", "256", false, "Gateway '256': part 1 (256) is outside 0..255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip + std::string(" ") + c.mask + " " + c.gateway);
        try {
            BuildNetworkSetupFrame(c.ip, c.mask, c.gateway);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_TRUE(c.conversion);
            EXPECT_STREQ(e.what(), c.message);
        } catch (const FrameError& e) {
            EXPECT_FALSE(c.conversion);
            EXPECT_STREQ(e.what(), c.message);
        }
        // The marker is filled in once per test, not per case, so a case that wrote to the buffer
        // would also fail the cases after it.
        EXPECT_TRUE(TxBufferUntouched());
        EXPECT_FALSE(QFile::exists("framefile.bin"));
    }
}

// What the transports take of TxBuffer: the frame a builder left there, and never more than the
// buffer holds, nor anything for a length below 0.
TEST_F(ControlFramesTest, BuiltFrameIsTheBuffersFirstBytesHeldToItsSize) {
    const int length = BuildBreakOffFrame(5);
    EXPECT_EQ(BuiltFrame(length).toByteArray(), Sent(length));
    // The same address, not just equal bytes: BuiltFrame is a view into TxBuffer, so the next
    // frame built changes what it shows.
    EXPECT_EQ(BuiltFrame(length).data(), reinterpret_cast<const char*>(TxBuffer.data()));
    EXPECT_EQ(BuiltFrame(-1).size(), 0);
    EXPECT_EQ(BuiltFrame(TxBufferSize + 1).size(), TxBufferSize);
}

} // namespace
