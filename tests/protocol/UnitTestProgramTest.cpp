/*
 * Checks the bytes UnitTestProgram returns: 65 bytes of records, then 6144 bytes of page data,
 * 6209 in all.
 */
#include "protocol/UnitTestProgram.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace {

TEST(UnitTestProgram, DefaultProgramRecordsAndPages) {
    const QByteArray file = UnitTestProgram(5, 10, 8);
    ASSERT_EQ(file.size(), 6209);
    EXPECT_EQ(file.left(65), Hex("01 01 40 18 00 00 01 05 00 00000000000000000000000000000000"
                                 "01 28 18 00 00 01 00 00 00 00 3F 00 3F 00 06 00"
                                 "01 00 01 0A 01 00 01 0A 01 00 01 00 1C 00 08 00"
                                 "01 00 01 01 1C 00 08 01"));
    // The samples sit at edges and inside of 512-byte blocks counted from byte 65: the first block
    // ends at 576, the second at 1088, the last at 6208.
    const struct {
        int offset;
        std::uint8_t value;
    } samples[] = {
        {65, 0xFF},   {576, 0xFF},  {577, 0x00},  {1088, 0x00}, {1089, 0x00}, {1601, 0xFF},
        {2113, 0x01}, {2121, 0x02}, {2169, 0x80}, {2177, 0x01}, {2625, 0x00}, {3641, 0x80},
        {4161, 0x00}, {4673, 0x01}, {4729, 0x80}, {5185, 0x00}, {5697, 0x01}, {6208, 0x80},
    };
    for (const auto& s : samples)
        EXPECT_EQ(std::uint8_t(file[s.offset]), s.value) << "offset " << s.offset;
}

TEST(UnitTestProgram, SettingsGoOutAsLowBytes) {
    const QByteArray file = UnitTestProgram(300, 300, 257);
    ASSERT_EQ(file.size(), 6209);
    // The first setting keeps both bytes, 300 being 12C hex. The second keeps only 2C, as the 01
    // behind it also follows 0A in the default program, and 257 (101 hex) shrinks to 01.
    EXPECT_EQ(file.mid(7, 2), Hex("2C 01"));
    EXPECT_EQ(file.mid(41, 24), Hex("01 00 01 2C 01 00 01 2C 01 00 01 00 1C 00 01 00"
                                    "01 00 01 01 1C 00 01 01"));
}

} // namespace
