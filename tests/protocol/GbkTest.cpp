// The one GBK encoder: every character keeps its GBK form or becomes exactly one "?".

#include <gtest/gtest.h>

#include "protocol/BulkFrames.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/Gbk.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/NamedCase.h"

namespace {

// One row of the encoding table: the text and the exact GBK bytes expected for it.
struct GbkCase : NamedCase {
    QString text;
    QByteArray bytes;
};

class GbkEncoding : public ::testing::TestWithParam<GbkCase> {};

TEST_P(GbkEncoding, EveryCharacterLeavesItsFormOrOneQuestionMark) {
    EXPECT_EQ(encodeGbk(GetParam().text), GetParam().bytes);
}

// Builds text from single UTF-16 units, because a lone surrogate has no valid UTF-8 form and could
// not pass through QString::fromUtf8. It also keeps invisible characters readable in the table.
QString utf16(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

// What counts is characters, not units. The pair DB40 DD00 is the single character U+E0100 and
// gives one question mark, while two high surrogates in a row form no pair and give two. A lone
// surrogate must not swallow its neighbour, so the b after D83D stays.
INSTANTIATE_TEST_SUITE_P(
    Characters, GbkEncoding,
    ::testing::Values(GbkCase{"Empty", QString(), QByteArray()},
                      GbkCase{"Ascii", QStringLiteral("app.bin"), "app.bin"},
                      GbkCase{"Chinese", QString::fromUtf8("固件"), Hex("B9 CC BC FE")},
                      GbkCase{"QuestionMark", QStringLiteral("a?b"), "a?b"},
                      GbkCase{"Thai", QString::fromUtf8("aกb"), "a?b"},
                      GbkCase{"EmojiPairIsOneCharacter", QString::fromUtf8("a😀b"), "a?b"},
                      GbkCase{"SoftHyphen", utf16({u'a', 0x00AD, u'b'}), "a?b"},
                      GbkCase{"ZeroWidthSpace", utf16({u'a', 0x200B, u'b'}), "a?b"},
                      GbkCase{"RightToLeftMark", utf16({0x200F}), "?"},
                      GbkCase{"WordJoiner", utf16({0x2060}), "?"},
                      GbkCase{"ByteOrderMark", utf16({0xFEFF, u'a'}), "?a"},
                      GbkCase{"VariationSelector", utf16({u'a', 0xFE0F}), "a?"},
                      GbkCase{"SupplementaryVariationSelector", utf16({0xDB40, 0xDD00}), "?"},
                      GbkCase{"LoneHighSurrogateAtEnd", utf16({u'a', 0xD83D}), "a?"},
                      GbkCase{"LoneHighSurrogateInside", utf16({u'a', 0xD83D, u'b'}), "a?b"},
                      GbkCase{"LoneLowSurrogate", utf16({0xDE00, u'b'}), "?b"},
                      GbkCase{"TwoHighSurrogates", utf16({0xD83D, 0xD83D}), "??"}),
    CaseName());

// The round trip holds only for text that GBK can represent; a character replaced by a question
// mark would not come back.
TEST(Gbk, DecodesWhatItEncodes) {
    const QString text = QString::fromUtf8("中文 list.lst");
    EXPECT_EQ(decodeGbk(encodeGbk(text)), text);
}

// A byte that is no GBK text shows as U+FFFD wherever it stands, the end included.
TEST(Gbk, BytesThatAreNoTextBecomeReplacementCharacters) {
    // 81 opens a two-byte GBK character. At the end of the text its second byte is missing, and in
    // the next check the carriage return cannot be one, so it must survive as a character of its
    // own after the replacement.
    const QString replacement(QChar::ReplacementCharacter);
    EXPECT_EQ(decodeGbk("ab\x81"), "ab" + replacement);
    EXPECT_EQ(decodeGbk("ab\x81\rc"), "ab" + replacement + "\rc");
    EXPECT_EQ(decodeGbk(""), "");
}

class GbkFrames : public ProtocolTest {};

// A name the cards would store as "???" is no name of the file: refused, nothing written.
TEST_F(GbkFrames, FirmwareNameOfInvisibleCharactersIsRefused) {
    // Encoded, the three units would be just three bytes, so the length limit plays no part here.
    // encodeGbk replaces such characters without complaint, and it is the frame builder that has
    // to refuse them.
    EXPECT_THROW(SendFirmwareName(1, CmdFirmwareName, utf16({0x200B, 0xFEFF, 0xD83D})), FrameError);
    EXPECT_TRUE(TxBufferUntouched());
}

} // namespace
