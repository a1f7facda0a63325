// The JSON-lines record of received frames.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"
#include "tests/support/cardsim_support.h"
#include "tests/support/transport_support.h"

// Sends four frames over TCP, UDP and the serial line to one simulator and then checks the record
// file it wrote, one JSON object per line. The times are checked first, as a rising sequence
// between two clock readings, and the other fields after that. The file is read right after the
// last reply, so a frame's line must be in it by the time that frame is answered.
TEST(CardsimRecord, OneJsonLinePerFrameOnEveryLink) {
    QTemporaryDir dir;
    const QString record = dir.filePath("record.jsonl");
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start(
        {"--card", "127.42.3.1", "--serial-link", link, "--serial-ids", "4", "--record", record}));

    // Compared directly with the recorded times, so both must come from the same monotonic clock.
    const qint64 before = MonotonicUs();
    TcpClient client("127.42.3.1");
    ASSERT_TRUE(client.connected());
    client.send(makeFrame(1, 0xDA, 0, 3, QByteArray("\x01\xAB\xFF", 3)));
    ASSERT_EQ(client.read(24).size(), 24);
    // Index 258 needs both index bytes and 70000 does not fit in 16 bits. The total also differs
    // from the two payload bytes, so the record must take it from the header rather than from the
    // payload size.
    ASSERT_EQ(udpExchange("127.42.3.1", makeFrame(1, 0xCE, 258, 70000, "xy", 6)).size(), 24);
    SerialClient port(link);
    ASSERT_TRUE(port.isOpen());
    // Card 9 does not exist: recorded, not answered.
    port.send(makeFrame(9, 0xC6, 0, 0, {}) + makeFrame(4, 0xC6, 0, 0, {}));
    ASSERT_EQ(port.read(24).size(), 24);
    const qint64 after = MonotonicUs();

    const QList<QByteArray> lines = ReadFileBytes(record).split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and the empty text after the last newline
    EXPECT_TRUE(lines.last().isEmpty());
    // Each frame's receive time lies between the moments around the exchanges, in the order
    // the frames were sent.
    qint64 previous = before;
    for (int line = 0; line < 4; ++line) {
        const qint64 received = ReceivedUs(QJsonDocument::fromJson(lines[line]).object());
        // Equal times are allowed because the two serial frames go out in one write and may be
        // received together.
        EXPECT_GE(received, previous) << line;
        previous = received;
    }
    EXPECT_LE(previous, after);
    // The receive time differs on each run, so it is removed to let a whole line be compared
    // exactly.
    const auto object = [&](int line) {
        QJsonObject frame = QJsonDocument::fromJson(lines[line]).object();
        frame.remove("receivedUs");
        return frame;
    };

    // Comparing the whole object also catches a surplus field. Command 218 is 0xDA, and the
    // payload is written as lowercase hex.
    EXPECT_EQ(object(0), QJsonObject({{"card", "127.42.3.1"},
                                      {"link", "tcp"},
                                      {"command", 218},
                                      {"address", 1},
                                      {"index", 0},
                                      {"total", 3},
                                      {"param1", 0},
                                      {"param2", 0},
                                      {"payloadLength", 3},
                                      {"payload", "01abff"}}));
    EXPECT_EQ(object(1)["link"], "udp");
    EXPECT_EQ(object(1)["command"], 206);
    EXPECT_EQ(object(1)["index"], 258);
    EXPECT_EQ(object(1)["total"], 70000);
    EXPECT_EQ(object(1)["param1"], 6);
    // The letters x and y are bytes 0x78 and 0x79.
    EXPECT_EQ(object(1)["payload"], "7879");
    // The name comes from the address in the frame, even though only card 4 is served.
    EXPECT_EQ(object(2)["card"], "serial:9");
    EXPECT_EQ(object(2)["link"], "serial");
    EXPECT_EQ(object(2)["address"], 9);
    EXPECT_EQ(object(3)["card"], "serial:4");
    EXPECT_EQ(object(3)["payloadLength"], 0);
    // A frame without payload still has the field: a missing one would not equal an empty string.
    EXPECT_EQ(object(3)["payload"], "");
}
