/*
 * Checks byte for byte the frames that carry bulk data: download chunks read from a file, firmware
 * names and font chunks. A builder leaves its frame in TxBuffer and returns the length, which is
 * the payload plus 24 bytes: a 20-byte header and the closing 00 00 0D 0A. The tests compare that
 * length first and then read as many bytes back through Sent. For refusals they expect a
 * FrameError and a buffer that still holds what it held before.
 */
#include <vector>

#include <QFile>

#include "protocol/BulkFrames.h"
#include "protocol/Download.h"
#include "protocol/Errors.h"
#include "protocol/UnitTestProgram.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace {

class BulkFramesTest : public ProtocolTest {};

// The data chunk header as the download sends it.
QByteArray ChunkHeader(std::uint8_t address, int index, int payload) {
    // Bytes 10 and 11 hold the size of the whole file, 41 18 or 0x1841 = 6209, so this header fits
    // only a file of that length. Index and payload size go in low byte first: index 99 gives 63
    // 00.
    QByteArray header = Hex("55 AA 00 00 00 00 00 DB 00 00 41 18 00 00 00 00 00 00 00 00");
    header[4] = char(address);
    header[8] = char(index & 0xFF);
    header[9] = char(index >> 8);
    header[16] = char(payload & 0xFF);
    header[17] = char(payload >> 8);
    return header;
}

TEST_F(BulkFramesTest, UnitBoardFileTravelsInChunks) {
    const struct {
        const char* link;
        std::uint8_t address;
        int chunkSize;
        // Both rows add up to the 6209 bytes of the file: 12 * 512 + 65 and 4096 + 2113.
        std::vector<int> payloads;
    } cases[] = {
        {"tcp", 1, 512, {512, 512, 512, 512, 512, 512, 512, 512, 512, 512, 512, 512, 65}},
        {"serial", 7, 4096, {4096, 2113}},
    };
    const QByteArray file = UnitTestProgram(5, 10, 8);
    ASSERT_TRUE(WriteFileBytes("bmpfile.bin", file));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Opened anew for each link, so the second pass starts at offset 0 again.
        QFile download("bmpfile.bin");
        ASSERT_TRUE(download.open(QIODevice::ReadOnly));
        QByteArray received;
        for (int i = 0; i < int(c.payloads.size()); ++i) {
            const int n = c.payloads[i];
            ASSERT_EQ(
                SendUnitTest(download, c.address, i, file.size(), CmdTempMessage, c.chunkSize),
                n + 24);
            const QByteArray frame = Sent(n + 24);
            EXPECT_EQ(frame.left(20), ChunkHeader(c.address, i, n)) << "chunk " << i;
            EXPECT_EQ(frame.right(4), Hex("00 00 0D 0A"));
            received += frame.mid(20, n);
        }
        EXPECT_EQ(received, file);
        // At the end of the file a chunk is an empty payload.
        ASSERT_EQ(SendUnitTest(download, c.address, 99, file.size(), CmdTempMessage, c.chunkSize),
                  24);
        EXPECT_EQ(Sent(24), ChunkHeader(c.address, 99, 0) + Hex("00 00 0D 0A"));
    }
}

TEST_F(BulkFramesTest, FirmwareNameFrames) {
    ASSERT_EQ(SendFirmwareName(1, CmdFirmwareName, "app.bin"), 31);
    EXPECT_EQ(Sent(31), Hex("55 AA 00 00 01 00 00 F0 00 00 07 00 00 00 00 00 07 00 00 00") +
                            "app.bin" + Hex("00 00 0D 0A"));

    // The length counts encoded bytes, not characters: two characters of two GBK bytes each plus
    // four ASCII bytes make 8, and 8 + 24 = 32.
    ASSERT_EQ(SendFirmwareName(3, CmdFirmwareRun, QString::fromUtf8("固件.bin")), 32);
    EXPECT_EQ(Sent(32), Hex("55 AA 00 00 03 00 00 FA 00 00 08 00 00 00 00 00 08 00 00 00"
                            "B9 CC BC FE") +
                            ".bin" + Hex("00 00 0D 0A"));

    // The longest name accepted. 511 is 0x01FF, which appears as FF 01 in bytes 10 and 11 and
    // again in bytes 16 and 17.
    const QString longest(511, 'n');
    ASSERT_EQ(SendFirmwareName(1, CmdFirmwareName, longest), 535);
    EXPECT_EQ(Sent(535).mid(10, 8), Hex("FF 01 00 00 00 00 FF 01"));
    EXPECT_FALSE(QFile::exists("framefile.bin"));
}

// Names the cards could not store as given are refused before anything is written: one too long
// for the frame, and one with characters GBK has no form for (which would go out as "?").
TEST_F(BulkFramesTest, FirmwareNamesTheCardsCannotStoreAreRefused) {
    const struct {
        const char* name;
        QString fileName;
        // The whole text is compared. It lists a refused character once even if it occurs twice,
        // as 한 does, and gives the invisible one by its code point.
        const char* message;
    } cases[] = {
        // 256 characters of two GBK bytes each: 512 bytes.
        {"Overlong", QString::fromUtf8("固").repeated(256),
         "The firmware file name is 512 bytes long; at most 511 bytes can be sent. Rename the "
         "file."},
        {"NotInGbk", QString::fromUtf8("app_한😀한\u200B.bin"),
         "The firmware file name app_한😀한\u200B.bin holds characters the cards cannot store "
         "(한, 😀, U+200B). Rename the file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SendFirmwareName(1, CmdFirmwareName, c.fileName);
            ADD_FAILURE() << "no error";
        } catch (const FrameError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(TxBufferUntouched());
    }
    // A question mark of its own is a character like any other.
    EXPECT_EQ(SendFirmwareName(1, CmdFirmwareName, "app?.bin"), 32);
}

TEST_F(BulkFramesTest, FontChunkFrames) {
    const std::uint8_t data[] = {0xDE, 0xAD, 0xBF};
    // 256 lands in bytes 8 and 9 as 00 01, 70000 = 0x11170 in bytes 10 to 13 as 70 11 01 00, and 4
    // in byte 14.
    ASSERT_EQ(BuildFontChunkFrame(256, 70000, 4, data, 3), 27);
    EXPECT_EQ(Sent(27), Hex("55 AA 00 00 01 00 00 CE 00 01 70 11 01 00 04 00 03 00 00 00"
                            "DE AD BF 00 00 0D 0A"));

    // A null pointer is accepted when the count is 0; the frame is then header and trailer alone.
    ASSERT_EQ(BuildFontChunkFrame(0, 0, 7, nullptr, 0), 24);
    EXPECT_EQ(Sent(24), Hex("55 AA 00 00 01 00 00 CE 00 00 00 00 00 00 07 00 00 00 00 00"
                            "00 00 0D 0A"));

    // The frames built above have overwritten the buffer, so it must be refilled before
    // TxBufferUntouched can tell anything about the two refusals.
    TxBuffer.fill(Marker);
    const std::vector<std::uint8_t> tooMuch(513, 0);
    EXPECT_THROW(BuildFontChunkFrame(0, 513, 1, tooMuch.data(), 513), FrameError);
    EXPECT_THROW(BuildFontChunkFrame(0, 0, 1, nullptr, -1), FrameError);
    EXPECT_TRUE(TxBufferUntouched());
}

} // namespace
