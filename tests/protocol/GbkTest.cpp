// The one GBK encoder: every character keeps its GBK form or becomes exactly one "?".

#include <gtest/gtest.h>

#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "protocol/Gbk.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/NamedCase.h"

namespace {

struct GbkCase : NamedCase {
    QString text;
    QByteArray bytes;
};

class GbkEncoding : public ::testing::TestWithParam<GbkCase> {};

TEST_P(GbkEncoding, EveryCharacterLeavesItsFormOrOneQuestionMark) {
    EXPECT_EQ(encodeGbk(GetParam().text), GetParam().bytes);
}

QString utf16(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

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

TEST(Gbk, DecodesWhatItEncodes) {
    const QString text = QString::fromUtf8("中文 list.lst");
    EXPECT_EQ(decodeGbk(encodeGbk(text)), text);
}

class GbkFrames : public ProtocolTest {};

TEST_F(GbkFrames, FirmwareNameOfInvisibleCharactersKeepsItsLength) {
    ASSERT_EQ(SendFirmwareName(1, CmdFirmwareName, utf16({0x200B, 0xFEFF, 0xD83D})), 27);
    EXPECT_EQ(Sent(27), Hex("55 AA 00 00 01 00 00 F0 00 00 03 00 00 00 00 00 03 00 00 00"
                            "3F 3F 3F 00 00 0D 0A"));
}

} // namespace
