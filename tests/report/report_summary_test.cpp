// What the report makes of a session's results: each card's last result per command, its latest
// version, its last firmware update and the counts per command.

#include <gtest/gtest.h>

#include "report/ReportSummary.h"

namespace {

CardResult result(const char* command, const char* card, CardFailure failure,
                  const char* version = "") {
    return {command, "TCP", {card, failure, version}, {}};
}

TEST(ReportSummary, EachCardCountsByItsLastResultPerCommand) {
    // Two runs of the clock, the second reaching the card the first did not, and a firmware
    // update whose versions come from the version read after it.
    const QList<CardResult> session{
        result("clock", "A", CardFailure::None, "ver:3.0A"),
        result("clock", "B", CardFailure::NoReply),
        result("clock", "C", CardFailure::NotReached),
        result("firmware", "A", CardFailure::None),
        result("firmware", "B", CardFailure::NoConnection),
        result("clock", "B", CardFailure::None, "3.0A"),
        result("version", "A", CardFailure::None, "ver:3.1B"),
        result("version", "B", CardFailure::ShortReply, "ver:9.9Z"),
    };

    const ReportSummary summary = SummaryOf(session);

    EXPECT_EQ(summary.commands, QStringList({"clock", "firmware", "version"}));
    ASSERT_EQ(summary.cards.size(), 3);
    const CardRow& b = summary.cards[1];
    EXPECT_EQ(b.card, "B");
    ASSERT_EQ(b.lastResults.size(), 3);
    EXPECT_TRUE(b.lastResults[0]->answered()) << "the second clock run replaces the first";
    EXPECT_EQ(b.lastResults[1]->outcome.failure, CardFailure::NoConnection);
    EXPECT_EQ(b.version, "3.0A") << "a version that came without an answer does not count";
    EXPECT_EQ(summary.cards[0].version, "3.1B");
    EXPECT_FALSE(summary.cards[2].lastResults[1].has_value());

    ASSERT_EQ(summary.counts.size(), 3);
    const auto counts = [](const CommandCount& c) {
        return std::tuple(c.command, c.answered, c.noAnswer, c.notReached);
    };
    EXPECT_EQ(counts(summary.counts[0]), std::tuple(QString("clock"), 2, 0, 1));
    EXPECT_EQ(counts(summary.counts[1]), std::tuple(QString("firmware"), 1, 1, 0));
    EXPECT_EQ(counts(summary.counts[2]), std::tuple(QString("version"), 1, 1, 0));
    EXPECT_EQ(MostCards(summary.counts), 3);

    ASSERT_EQ(summary.firmware.size(), 2);
    EXPECT_EQ(summary.firmware[0].result.outcome.entry, "A");
    EXPECT_EQ(summary.firmware[0].version, "3.1B") << "read after the update";
    EXPECT_EQ(summary.firmware[1].version, "3.0A");
}

TEST(ReportSummary, FirmwareUpdatesOfTheWindowAndOfLedcard) {
    for (const char* command : {"firmware", "UPDATE ALL", "UPDATE"})
        EXPECT_TRUE(IsFirmwareUpdate(command)) << command;
    for (const char* command : {"File OK", "FirmwareVersion", "fonts"})
        EXPECT_FALSE(IsFirmwareUpdate(command)) << command;
}

} // namespace
