/*
 * Checks the clock frame, whose seven payload bytes start at byte 20 and hold two-digit year,
 * weekday, month, day, hour, minute and second. The packing helper ToBcd is also tested alone,
 * with values that no date or time produces.
 */
#include <QFile>

#include "protocol/ClockFrame.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace {

using ClockFrameTest = ProtocolTest;

// Building writes no file: the command that sends the frame keeps it.
TEST_F(ClockFrameTest, SundayMorningFrameIsBcd) {
    // Qt numbers Sunday as 7, but the frame carries it as 00, the second payload byte.
    const QDateTime now(QDate(2024, 3, 10), QTime(9, 5, 7));
    const QByteArray expected = Hex("55 AA 00 00 01 00 00 C5 00 00 07 00 00 00 01 01 07 00 00 00"
                                    "24 00 03 10 09 05 07"
                                    "00 00 0D 0A");
    ASSERT_EQ(BuildClockFrame(1, now), 31);
    EXPECT_EQ(Sent(31), expected);
    EXPECT_FALSE(QFile::exists("framefile.bin"));
}

TEST_F(ClockFrameTest, WeekdaysCountFromSunday) {
    // 2024-03-11 is a Monday, 2024-03-16 a Saturday; 23:59:59 at the year's end.
    BuildClockFrame(9, QDateTime(QDate(2024, 3, 11), QTime(0, 0, 0)));
    EXPECT_EQ(TxBuffer[4], 9);
    EXPECT_EQ(TxBuffer[21], 0x01);
    BuildClockFrame(1, QDateTime(QDate(2024, 3, 16), QTime(0, 0, 0)));
    EXPECT_EQ(TxBuffer[21], 0x06);
    BuildClockFrame(1, QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(Sent(31).mid(20, 7), Hex("99 04 12 31 23 59 59"));
}

// The expected values follow from reducing the value modulo 256 with its sign kept, then taking
// tens * 16 + units, then the low byte. For example 2024 becomes 232, then 23 * 16 + 2 = 370 =
// 0x172, which leaves 0x72; -10 gives -16, or 0xF0.
TEST(ToBcdTest, PacksTwoDigitsAndKeepsItsArithmeticOutsideThem) {
    const struct {
        int value;
        std::uint8_t expected;
    } cases[] = {{0, 0x00},   {9, 0x09},   {23, 0x23},  {59, 0x59},   {99, 0x99},
                 {100, 0xA0}, {123, 0xC3}, {255, 0x95}, {256, 0x00},  {-1, 0xFF},
                 {356, 0xA0}, {-10, 0xF0}, {124, 0xC4}, {2024, 0x72}, {-256, 0x00}};
    for (const auto& c : cases)
        EXPECT_EQ(ToBcd(c.value), c.expected) << "value " << c.value;
}

} // namespace
