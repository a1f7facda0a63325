/*
 * Checks how dotted address text becomes a number. The text is split at the dots, each part is
 * read as a 64-bit integer, and the first four are weighted by 2^24, 2^16, 2^8 and 1 and summed.
 * Parts are not limited to a byte here, so large and negative ones have defined results too.
 */
#include <limits>

#include <QString>

#include <gtest/gtest.h>

#include "protocol/DottedQuad.h"
#include "protocol/Errors.h"

namespace {

TEST(ParseDottedQuadTest, WeighsPartsAsAddressBytes) {
    const struct {
        const char* text;
        // Wider than 32 bits so that the sign survives: -1 as the first part gives -1 * 2^24 =
        // -16777216.
        qint64 expected;
    } cases[] = {
        {"192.168.1.99", 0xC0A80163},
        {"  192.168.1.5 \t", 0xC0A80105},
        {"", 0},
        {" \t ", 0},
        {"10.0.0", 0x0A000000},
        {"10", 0x0A000000},
        {"$C0.0xA8.x1.X1f", 0xC0A8011F},
        {"+1.-0.02.3", 0x01000203},
        {"1 . 2", 0x01020000},
        {"1.2.3.300", 0x0102042C},   // a part above 255 carries into the byte before
        {"1.2.3.4.5.6", 0x01020304}, // parts after the fourth add nothing
        {"-1", -16777216},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDottedQuad(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Blank text as a whole counts as 0, but an empty part between or after dots is an error. Parts
// after the fourth add nothing to the sum and are still checked, so 1.2.3.4.x fails.
// 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
TEST(ParseDottedQuadTest, NamesThePartThatIsNoInteger) {
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"192.168.1.x", "x"},
        {"192.168.1.", ""},
        {".1.2.3", ""},
        {"1..2.3", ""},
        {".", ""},
        {"1.2.3.4a", "4a"},
        {"0x", "0x"},
        {"$", "$"},
        {"+", "+"},
        {"1.$G", "$G"},
        {"abc", "abc"},
        {"1.2.3.٣", "٣"},
        {"9223372036854775808", "9223372036854775808"},
        {"1.2.3.4.x", "x"},
    };
    for (const auto& c : cases) {
        try {
            ParseDottedQuad(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(c.part)))
                << c.text;
        }
    }
}

// ParseDottedQuadParts returns the parts before weighting, so both 64-bit limits must come back
// unchanged. In the second check the weight 2^16 pushes the top bits out and leaves
// 0xFFFFFFFFFFFF0000, which is -65536.
TEST(ParseDottedQuadTest, ExtremePartsStayWithinSixtyFourBits) {
    EXPECT_EQ(
        ParseDottedQuadParts("-9223372036854775808.$7FFFFFFFFFFFFFFF"),
        (QList<qint64>{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}));
    // A part too large for its byte wraps in 64 bits instead of overflowing.
    EXPECT_EQ(ParseDottedQuad("0.$7FFFFFFFFFFFFFFF"),
              static_cast<qint64>(0x7FFFFFFFFFFFFFFFull << 16));
}

} // namespace
