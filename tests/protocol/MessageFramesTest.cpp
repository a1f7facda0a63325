/*
 * Builds message frames in the shared TxBuffer and compares their bytes and returned lengths with
 * frames written out by hand. The fixture fills TxBuffer with a marker before each test, a Send
 * function writes the frame and returns its length, and Sent, U16At and U32At then look at the
 * result. A display text of t bytes makes a frame of t + 75 bytes, and a voice item adds 26 bytes
 * plus its spoken text. A frame that does not fit must throw FrameError and leave TxBuffer as it
 * was.
 */
#include <climits>
#include <functional>

#include <QFile>

#include "protocol/Errors.h"
#include "protocol/MessageFrames.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace {

// Little-endian reads from TxBuffer.
int U16At(int offset) {
    // The shift binds tighter than the |, so the bytes 2C 01 give 2C + 100 hex = 300.
    return TxBuffer[offset] | TxBuffer[offset + 1] << 8;
}
int U32At(int offset) {
    return U16At(offset) | U16At(offset + 2) << 16;
}

class MessageFramesTest : public ProtocolTest {};

TEST_F(MessageFramesTest, NormalMessageForAB) {
    // 20 header bytes, 55 (37 hex) payload bytes and 4 closing bytes make 79. The lengths nest:
    // the program record from byte 21 counts 54 (36 hex), its item from byte 45 counts 30 (1E
    // hex), and the text itself counts 4, two UTF-16 units. The edges 3F are 64 - 1.
    const QByteArray expected = Hex("55 AA 00 00 01 00 00 DA 00 00 37 00 00 00 00 00 37 00 00 00"
                                    "01"
                                    "01 36 00 00 00 01 00 00 00 00 0000000000000000000000000000"
                                    "01 1E 00 00 00 0E 00 00 00 00 3F 00 3F 00 04 00 00 01 00 01"
                                    "00 10 04 00 00 00"
                                    "41 00 42 00"
                                    "00 00 0D 0A");
    ASSERT_EQ(expected.size(), 79);
    ASSERT_EQ(SendMsgNormal(1, {"AB", 64, 64}), 79);
    EXPECT_EQ(Sent(79), expected);
    // The working folder starts out empty, so a file of this name could only come from the call
    // above.
    EXPECT_FALSE(QFile::exists("framefile.bin"));
}

TEST_F(MessageFramesTest, DisplayTextIsPreparedAndCountedInEveryLength) {
    // CR LF pairs and tabs are removed, while spaces and a lone CR or LF stay. What is left goes
    // out as UTF-16LE.
    const struct {
        QString text;
        const char* utf16le;
    } cases[] = {
        {"", ""},
        {"AB\r\nC", "41 00 42 00 43 00"},
        {"A\tB C\r\n", "41 00 42 00 20 00 43 00"},
        {"A\rB\nC", "41 00 0D 00 42 00 0A 00 43 00"},
        {"\r\r\n\n", "0D 00 0A 00"}, // one literal pass: the pair left over stays
        {QString::fromUtf8("中"), "2D 4E"},
        {QString::fromUtf8("😀"), "3D D8 00 DE"}, // outside the BMP: two code units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray text = Hex(c.utf16le);
        const int t = text.size();
        // t counts bytes, not characters: "AB\r\nC" leaves 6, so the frame has 81 bytes, the
        // payload 57 and the item 32. A change to the text has to reach all five length fields
        // below.
        ASSERT_EQ(SendMsgNormal(1, {c.text, 64, 64}), t + 75);
        EXPECT_EQ(U32At(10), t + 51); // TotalLength = payload
        EXPECT_EQ(U16At(16), t + 51); // PayloadLength
        EXPECT_EQ(U32At(22), t + 50); // program length
        EXPECT_EQ(U32At(46), t + 26); // item length
        EXPECT_EQ(U32At(67), t);      // text length
        EXPECT_EQ(Sent(t + 75).mid(71), text + Hex("00 00 0D 0A"));
    }
}

TEST_F(MessageFramesTest, TempMessageWithVoice) {
    const QByteArray expected = Hex("55 AA 00 00 02 00 00 DB 00 00 5B 00 00 00 00 00 5B 00 00 00"
                                    "01"
                                    "01 5A 00 00 00 02 01 00 01 00 0000000000000000000000000000"
                                    "01 1C 00 00 00 0E 00 00 00 00 3F 00 3F 00 01 00 00 01 00 01"
                                    "0F 10 02 00 00 00"
                                    "41 00"
                                    "01 26 00 00 00 2D 000000000000000000000000000000 01"
                                    "0C 00 00 00") +
                                "[v1][m3][s5]" + Hex("00 00 0D 0A");
    // The 2 text bytes and 12 spoken bytes give 75 + 2 + 26 + 12 = 115. The voice item counts 26 +
    // 12 = 38 (26 hex), and the payload 115 - 24 = 91 (5B hex).
    TempMessage message;
    message.selector = 0;
    message.text = "A";
    message.ledCol = 64;
    message.ledRow = 64;
    ASSERT_EQ(SendMsgTemp(2, message), 115);
    EXPECT_EQ(Sent(115), expected);
    EXPECT_FALSE(QFile::exists("framefile.bin"));
}

// Selector 0 takes "E" with "e" and selector 1 takes "O" with "o". The other selectors here,
// negative ones included, show "N" but still speak "o".
TEST_F(MessageFramesTest, TempMessageSelectorPicksTextsAndClass) {
    const struct {
        int selector;
        std::uint8_t classCode;
        const char* text;
        const char* audio;
    } cases[] = {
        {0, 1, "E", "e"}, {1, 2, "O", "o"}, {2, 4, "N", "o"}, {5, 4, "N", "o"}, {-1, 4, "N", "o"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        const TempContent content{"N", "E", "O", "e", "o", {}, 64, 64};
        const int length = SendMsgTemp(1, ChooseTempMessage(content, c.selector, 0));
        ASSERT_EQ(length, 2 + 13 + 101);
        EXPECT_EQ(TxBuffer[29], c.classCode); // program record
        EXPECT_EQ(TxBuffer[59], c.classCode); // text window
        EXPECT_EQ(TxBuffer[71], c.text[0]);
        // Two text bytes put the start of the voice item at byte 73, and its spoken text follows
        // 26 bytes later.
        EXPECT_EQ(Sent(length).mid(99, 13), QByteArray("[v1][m3][s5]") + c.audio);
    }
}

// The remainder is brought into 0 to 99 for negative counters too: INT32_MIN % 100 is -48 in C++,
// and adding 100 gives 52.
TEST_F(MessageFramesTest, SequenceByteIsCounterModHundred) {
    const struct {
        std::int32_t counter;
        std::uint8_t sequence;
    } cases[] = {{0, 0}, {137, 37}, {99, 99}, {100, 0}, {-1, 99}, {INT32_MIN, 52}};
    for (const auto& c : cases) {
        SendMsgTemp(1, TempMessage{.counter = c.counter});
        EXPECT_EQ(TxBuffer[30], c.sequence) << c.counter;
    }
}

// The second voice number picks the m value: 0 gives 3, 2 gives 52, 5 gives 55, and -1 and 6 fall
// back to 3. The spoken text loses CR LF and tabs and goes out in GBK, where a character GBK lacks
// becomes one "?", even when it takes two UTF-16 units.
TEST_F(MessageFramesTest, AnnouncementPrefixVoiceAndGbk) {
    const struct {
        Voice voice;
        QString audio;
        QByteArray spoken;
    } cases[] = {
        {{1, 0, 5}, "", "[v1][m3][s5]"},
        {{10, 2, 3}, "A\r\nB\tC", "[v10][m52][s3]ABC"},
        {{1, 5, 5}, "", "[v1][m55][s5]"},
        {{1, -1, 5}, "", "[v1][m3][s5]"}, // no voice chosen: the first voice
        {{1, 6, 5}, "", "[v1][m3][s5]"},
        {{1, 0, 5}, QString::fromUtf8("中文"), "[v1][m3][s5]" + Hex("D6 D0 CE C4")},
        {{1, 0, 5}, QString::fromUtf8("aกb😀"), "[v1][m3][s5]a?b?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoken.toStdString());
        TempMessage message;
        message.announcement = c.audio;
        message.voice = c.voice;
        const int v = c.spoken.size();
        ASSERT_EQ(SendMsgTemp(1, message), v + 101);
        // With no display text the voice item starts at byte 71. Its length counts the whole item,
        // the second length only the spoken bytes: 38 and 12 for the bare prefix.
        EXPECT_EQ(U32At(72), v + 26); // voice item length
        EXPECT_EQ(U32At(93), v);
        EXPECT_EQ(Sent(v + 101).mid(97, v), c.spoken);
    }
}

// The resident message keeps all sixteen bits of its edges; the temporary and custom messages
// send the low byte of each with the high byte 0, as the cards read them.
TEST_F(MessageFramesTest, WindowRectanglesAsTheCardsReadThem) {
    // The right edge is 320 - 1 = 319, 13F hex, sent here as 3F 01 and by the temporary message
    // below as 3F 00.
    SendMsgNormal(1, {"", 320, 64});
    EXPECT_EQ(Sent(75).mid(51, 8), Hex("00 00 00 00 3F 01 3F 00"));

    TempMessage temp;
    temp.ledCol = 320;
    temp.ledRow = 64;
    SendMsgTemp(1, temp);
    EXPECT_EQ(Sent(75).mid(51, 8), Hex("00 00 00 00 3F 00 3F 00"));
    temp.ledRow = 300;
    SendMsgTemp(1, temp);
    EXPECT_EQ(Sent(75).mid(51, 8), Hex("00 00 00 00 3F 00 2B 00"));

    // The custom message takes its edges as given, without subtracting 1: 300 is 12C hex and 599
    // is 257 hex, so 2C and 57 go out.
    SendManualTemp(1, {"", 300, 10, 599, 73, 0, 0, 0, 0});
    EXPECT_EQ(Sent(75).mid(51, 8), Hex("2C 00 0A 00 57 00 49 00"));
}

TEST_F(MessageFramesTest, CustomMessageEffectsAndDump) {
    const struct {
        int moveIndex, fontIndex;
        std::uint8_t moveMode, fontHeight;
    } cases[] = {{4, 2, 29, 32},
                 {0, 0, 1, 16},
                 {9, 1, 41, 24},
                 {10, 3, 1, 16},
                 {-1, -1, 1, 16}}; // outside the tables: the first entry
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moveIndex);
        const int length =
            SendManualTemp(7, {"AB", 0, 0, 63, 31, c.moveIndex, 300, 7, c.fontIndex});
        ASSERT_EQ(length, 79);
        const QByteArray frame = Sent(length);
        // Byte 4 carries the first argument, and byte 7 is DB as in the temporary message, where
        // the resident one has DA.
        EXPECT_EQ(frame.left(8), Hex("55 AA 00 00 07 00 00 DB"));
        EXPECT_EQ(frame.mid(26, 5), Hex("01 00 00 00 00")); // item count 1, no loop, class 0
        // class 4, move mode, speed 300 -> 2C, stay 7, font height
        EXPECT_EQ(frame.mid(59, 8),
                  Hex("04 00 00") + char(c.moveMode) + Hex("00 2C 07") + char(c.fontHeight));
        EXPECT_FALSE(QFile::exists("framefile.bin"));
    }
}

TEST_F(MessageFramesTest, FrameLongerThanTheBufferIsRefused) {
    // T + 75 fits up to 4200 bytes: 2062 characters do, 2063 do not.
    EXPECT_EQ(SendMsgNormal(1, {QString(2062, 'x'), 64, 64}), 4199);
    // The call above succeeded and wrote to TxBuffer, so the marker must be put back before a
    // refusal can be seen to leave it untouched.
    TxBuffer.fill(Marker);

    const auto expectRefused = [&](const std::function<int()>& build, int length) {
        try {
            build();
            ADD_FAILURE() << "no error";
        } catch (const FrameError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("The message frame would be %1 bytes long; at most 4200 "
                                     "bytes fit in the transmit buffer. Shorten the text.")
                          .arg(length));
        }
        EXPECT_TRUE(TxBufferUntouched());
    };
    expectRefused([] { return SendMsgNormal(1, {QString(2063, 'x'), 64, 64}); }, 4201);
    expectRefused([] { return SendManualTemp(1, {QString(5000, 'x')}); }, 10075);
    TempMessage temp;
    temp.text = QString(1000, 'x');
    temp.announcement = QString(2100, 'y');
    // 1000 characters take 2000 bytes and the spoken text 12 + 2100, which makes 4213 with the
    // fixed 101.
    expectRefused([&] { return SendMsgTemp(1, temp); }, 2000 + 2112 + 101);
    EXPECT_FALSE(QFile::exists("framefile.bin"));
}

} // namespace
