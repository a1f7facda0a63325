// The results a report keeps of a long record make the same report as every result would.

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "report/ReportFeed.h"
#include "report/ReportSummary.h"
#include "report/SiteReport.h"

namespace {

// What a summary says, as text, so that two summaries compare whole.
QStringList described(const ReportSummary& summary) {
    const auto result = [](const std::optional<CardResult>& r) {
        return r ? QStringList{r->command, r->outcome.entry, FailureName(r->outcome.failure),
                               r->outcome.version, r->time.toString(Qt::ISODateWithMs)}
                       .join(u'/')
                 : QStringLiteral("-");
    };
    QStringList lines{summary.commands.join(u',')};
    for (const CardRow& row : summary.cards) {
        QStringList cells{row.card, row.version};
        for (const std::optional<CardResult>& last : row.lastResults)
            cells << result(last);
        lines << cells.join(u' ');
    }
    for (const FirmwareRow& row : summary.firmware)
        lines << "firmware " + result(row.result) + " " + row.version;
    for (const CommandCount& count : summary.counts)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(count.command)
                     .arg(count.answered)
                     .arg(count.noAnswer)
                     .arg(count.notReached);
    return lines;
}

// Many runs of a few commands at 30 cards, some by other links, with every kind of outcome and
// versions that come and go, firmware updates among them.
TEST(ReportFeed, KeepsWhatTheReportShowsOfEveryResult) {
    const QStringList commands{"Message", "UPDATE ALL", "FirmwareVersion", "firmware",
                               "Calibration"};
    const QStringList links{"TCP", "UDP", "serial /dev/ttyUSB0 57600"};
    const QList<CardFailure> failures{CardFailure::None,        CardFailure::None,
                                      CardFailure::NoReply,     CardFailure::NotReached,
                                      CardFailure::SameVersion, CardFailure::ShortReply};
    for (const quint32 seed : {1u, 7u, 2026u}) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        QList<CardResult> all;
        ReportFeed feed;
        QDateTime time({2026, 12, 16}, {8, 0});
        for (int i = 0; i < 5000; ++i) {
            const CardFailure failure = failures[random.bounded(int(failures.size()))];
            const QString version =
                random.bounded(3) == 0 ? QString() : QStringLiteral("ver:3.%1A").arg(i % 7);
            const QString link = random.bounded(10) == 0 ? links[random.bounded(3)] : "TCP";
            // The first rows go to one card, so that each command and link is first seen in a
            // row that later ones of the card replace.
            const int card = i < 40 ? 0 : random.bounded(30);
            const CardResult result{
                commands[random.bounded(int(commands.size()))], link,
                CardOutcome{QStringLiteral("127.0.0.%1").arg(card), failure, version, link},
                time = time.addSecs(1)};
            all.append(result);
            feed.add(result);
        }
        const QList<CardResult> kept = feed.results();
        EXPECT_EQ(feed.added(), all.size());
        // At most each card's last per command and last version, and each first.
        EXPECT_LE(kept.size(), 30 * commands.size() + 30 + commands.size() + 30 + links.size());
        EXPECT_EQ(described(SummaryOf(kept)), described(SummaryOf(all)));
        EXPECT_EQ(ReportSettings(kept, std::nullopt), ReportSettings(all, std::nullopt));
    }
}

} // namespace
