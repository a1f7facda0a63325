// The chunk size a data chunk frame may be asked for: a chunk that cannot fit the transmit
// buffer is refused before the download file is read.

#include <gtest/gtest.h>

#include <QFile>

#include "protocol/Download.h"
#include "protocol/Errors.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/NamedCase.h"

namespace {

// Larger than the biggest chunk allowed, so the end of the file never shortens a read and the file
// position shows exactly how much was taken.
constexpr int FileSize = 5000;

struct ChunkSizeCase {
    const char* name = "";
    int chunkSize = {};
    int frameLength = {}; // 0: refused
};

class DataChunkSize : public ProtocolTest, public ::testing::WithParamInterface<ChunkSizeCase> {
  protected:
    void SetUp() override {
        // The base goes first because it enters the test's own folder, where image.bin is then
        // written under a relative name.
        ProtocolTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("image.bin", QByteArray(FileSize, '\x5A')));
        image.setFileName("image.bin");
        ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    }
    void TearDown() override {
        image.close();
        ProtocolTest::TearDown();
    }

    QFile image;
};

TEST_P(DataChunkSize, FitsTheTransmitBufferOrIsRefusedBeforeReading) {
    const ChunkSizeCase& c = GetParam();
    if (c.frameLength == 0) {
        EXPECT_THROW(SendUnitTest(image, 1, 0, FileSize, CmdFirmwareData, c.chunkSize), FrameError);
        // The position is still 0, so the refusal came before any read; a check made after reading
        // would leave it further on.
        EXPECT_EQ(image.pos(), 0);
        EXPECT_TRUE(TxBufferUntouched());
        return;
    }
    ASSERT_EQ(SendUnitTest(image, 1, 0, FileSize, CmdFirmwareData, c.chunkSize), c.frameLength);
    // The file advances by the data alone: the 4120 byte frame holds 4096 bytes of the file and 24
    // of overhead.
    EXPECT_EQ(image.pos(), c.frameLength - FrameOverhead);
}

// The limit is tried from both sides: MaxDataChunkSize gives a frame of exactly TxBufferSize, and
// one byte more is refused, as are the whole 5000 byte file and a negative size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DataChunkSize,
    ::testing::Values(ChunkSizeCase{.name = "Serial", .chunkSize = 4096, .frameLength = 4120},
                      ChunkSizeCase{.name = "FillsTheBuffer",
                                    .chunkSize = MaxDataChunkSize,
                                    .frameLength = TxBufferSize},
                      ChunkSizeCase{.name = "OneByteTooMany",
                                    .chunkSize = MaxDataChunkSize + 1,
                                    .frameLength = 0},
                      ChunkSizeCase{.name = "WholeFile", .chunkSize = FileSize, .frameLength = 0},
                      ChunkSizeCase{.name = "Negative", .chunkSize = -1, .frameLength = 0}),
    CaseName());

} // namespace
