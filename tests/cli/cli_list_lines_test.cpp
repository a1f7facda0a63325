// The lines of the lists ledcard is given follow the window's list rules (the shared table): a
// list with lines that are no cards is refused before anything is sent, each such line named by
// its number with what is wrong with it, and the cards a list names more than once are said once.

#include "CliFixture.h"
#include "tests/support/ListLineCases.h"
#include "tests/support/NamedCase.h"

namespace {

struct ListCase {
    const char* name = "";
    ListKind kind = {};
};

class CliListLines : public CliTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CliListLines, RefusesEveryLineThatIsNoCardAndSaysWhichAreRepeated) {
    const QList<ListLineCase>& rows = ListLineCasesOf(GetParam().kind);
    QStringList lines, expected;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        lines << rows[i].line;
        if (*rows[i].problem)
            expected << QString("ledcard: line %1 of rows.lst: \"%2\" is %3")
                            .arg(i + 1)
                            .arg(rows[i].line, rows[i].problem);
    }
    QStringList repeated;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].repeats >= 0)
            repeated << QString("%1 (line %2 of rows.lst and line %3 of rows.lst)")
                            .arg(rows[rows[i].repeats].line)
                            .arg(rows[i].repeats + 1)
                            .arg(i + 1);
    }
    ASSERT_FALSE(repeated.isEmpty()) << "the table names a card twice";
    expected << "ledcard: listed more than once: " + repeated.join(", ");
    ASSERT_TRUE(WriteFileBytes(path("rows.lst"), lines.join("\r\n").toUtf8() + "\r\n"));
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "1"}));
    const QStringList words =
        GetParam().kind == ListKind::Ip
            ? QStringList{"clock", "--ip-list", "rows.lst"}
            : QStringList{"clock", "--serial", line(), "--id-list", "rows.lst"};

    const LedcardRun run = ledcard(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.errors.split('\n').mid(0, expected.size()), expected) << run.errors.toStdString();
    EXPECT_TRUE(frames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lists, CliListLines,
                         ::testing::Values(ListCase{.name = "IpList", .kind = ListKind::Ip},
                                           ListCase{.name = "IdList", .kind = ListKind::Id}),
                         CaseName());

// A list that names a card twice is sent as it is, each line its own card, after one line that
// says so.
TEST_F(CliTest, ListNamingACardTwiceIsSentWithOneLineSayingSo) {
    ASSERT_TRUE(startCards({"--card", "127.47.150.1", "--card", "127.47.150.2"}));
    ASSERT_TRUE(
        WriteFileBytes(path("cards.lst"), "127.47.150.1\r\n127.47.150.2\r\n127.47.150.1\r\n"));

    const LedcardRun run = ledcard({"clock", "--ip-list", "cards.lst", "--ip", "127.47.150.2"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, "ledcard: listed more than once: 127.47.150.2 (--ip 127.47.150.2 and "
                          "line 2 of cards.lst), 127.47.150.1 (line 1 of cards.lst and line 3 of "
                          "cards.lst)\n");
    EXPECT_EQ(run.out.count('\n'), 4) << run.out.toStdString();
}

} // namespace
