// The one GBK encoder: every character keeps its GBK form or becomes exactly one "?".

#include <gtest/gtest.h>

#include "protocol/BulkFrames.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/Gbk.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/NamedCase.h"

namespace {

struct GbkCase {
    const char* name = "";
    QString text = {};
    QByteArray bytes = {};
};

class GbkEncoding : public ::testing::TestWithParam<GbkCase> {};

TEST_P(GbkEncoding, EveryCharacterLeavesItsFormOrOneQuestionMark) {
    EXPECT_EQ(encodeGbk(GetParam().text), GetParam().bytes);
}

// Builds text from single UTF-16 units, so that a lone surrogate, which valid UTF-8 cannot hold,
// and invisible characters can be written as visible numbers.
QString utf16(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

// The replacement is counted per character, not per UTF-16 unit. The emoji is a surrogate pair and
// DB40 DD00 is the pair for U+E0100, so each gives one "?", while two high surrogates in a row
// form no pair and give two. Invisible characters must leave a "?" too, not vanish. A real "?"
// encodes to the same byte, so the result alone does not tell whether something was replaced.
INSTANTIATE_TEST_SUITE_P(
    Characters, GbkEncoding,
    ::testing::Values(
        GbkCase{.name = "Empty", .text = QString(), .bytes = QByteArray()},
        GbkCase{.name = "Ascii", .text = QStringLiteral("app.bin"), .bytes = "app.bin"},
        GbkCase{.name = "Chinese", .text = QString::fromUtf8("固件"), .bytes = Hex("B9 CC BC FE")},
        GbkCase{.name = "QuestionMark", .text = QStringLiteral("a?b"), .bytes = "a?b"},
        GbkCase{.name = "Thai", .text = QString::fromUtf8("aกb"), .bytes = "a?b"},
        GbkCase{
            .name = "EmojiPairIsOneCharacter", .text = QString::fromUtf8("a😀b"), .bytes = "a?b"},
        GbkCase{.name = "SoftHyphen", .text = utf16({u'a', 0x00AD, u'b'}), .bytes = "a?b"},
        GbkCase{.name = "ZeroWidthSpace", .text = utf16({u'a', 0x200B, u'b'}), .bytes = "a?b"},
        GbkCase{.name = "RightToLeftMark", .text = utf16({0x200F}), .bytes = "?"},
        GbkCase{.name = "WordJoiner", .text = utf16({0x2060}), .bytes = "?"},
        GbkCase{.name = "ByteOrderMark", .text = utf16({0xFEFF, u'a'}), .bytes = "?a"},
        GbkCase{.name = "VariationSelector", .text = utf16({u'a', 0xFE0F}), .bytes = "a?"},
        GbkCase{.name = "SupplementaryVariationSelector",
                .text = utf16({0xDB40, 0xDD00}),
                .bytes = "?"},
        GbkCase{.name = "LoneHighSurrogateAtEnd", .text = utf16({u'a', 0xD83D}), .bytes = "a?"},
        GbkCase{
            .name = "LoneHighSurrogateInside", .text = utf16({u'a', 0xD83D, u'b'}), .bytes = "a?b"},
        GbkCase{.name = "LoneLowSurrogate", .text = utf16({0xDE00, u'b'}), .bytes = "?b"},
        GbkCase{.name = "TwoHighSurrogates", .text = utf16({0xD83D, 0xD83D}), .bytes = "??"}),
    CaseName());

// The round trip holds only for text whose characters all have a GBK form; a replaced one comes
// back as "?".
TEST(Gbk, DecodesWhatItEncodes) {
    const QString text = QString::fromUtf8("中文 list.lst");
    EXPECT_EQ(decodeGbk(encodeGbk(text)), text);
}

// A byte that is no GBK text shows as U+FFFD wherever it stands, the end included.
TEST(Gbk, BytesThatAreNoTextBecomeReplacementCharacters) {
    const QString replacement(QChar::ReplacementCharacter);
    // 0x81 opens a two-byte character, and here the text ends before its second byte; the half
    // character must still show.
    EXPECT_EQ(decodeGbk("ab\x81"), "ab" + replacement);
    // A carriage return cannot be a second byte, so only 0x81 is replaced and the "\r" survives as
    // itself.
    EXPECT_EQ(decodeGbk("ab\x81\rc"), "ab" + replacement + "\rc");
    EXPECT_EQ(decodeGbk(""), "");
}

class GbkFrames : public ProtocolTest {};

// A name the cards would store as "???" is no name of the file: refused, nothing written.
TEST_F(GbkFrames, FirmwareNameOfInvisibleCharactersIsRefused) {
    // None of the three units has a GBK form: a zero width space, a byte order mark and a high
    // surrogate without its partner.
    EXPECT_THROW(SendFirmwareName(1, CmdFirmwareName, utf16({0x200B, 0xFEFF, 0xD83D})), FrameError);
    EXPECT_TRUE(TxBufferUntouched());
}

} // namespace
