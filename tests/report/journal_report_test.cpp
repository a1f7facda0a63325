// The journal's runs and outcomes make the report: a rollout and its retry are one image with
// both attempts per card, the period leaves out what lies outside it, and a run that began
// before the period still owns its outcomes in it.

#include <gtest/gtest.h>

#include "report/JournalReport.h"
#include "report/ReportBuilder.h"
#include "tests/journal/JournalFixture.h"

namespace {

const RunFile Image{"app_v2.bin", 65536, QString(64, u'a')};

CommandRun rollout(const QStringList& cards, const QDateTime& at) {
    return {.name = "UPDATE ALL",
            .targets = {.link = LinkType::Tcp, .lines = cards},
            .files = {Image},
            .startedAt = at};
}

CardOutcome running(const QString& entry) {
    return {.entry = entry,
            .failure = CardFailure::None,
            .version = "ver:3.1B",
            .versionBefore = "ver:3.0A",
            .detail = "running 3.1B (was 3.0A)"};
}

class JournalReport : public JournalTest {
  public:
    // The rollout at 08:00 to A and B (B's download broke), its retry to B at 09:00, and a
    // message at 10:00.
    void writeSite() {
        const std::unique_ptr<SiteJournal> journal = opened();
        writeRun(*journal, rollout({"A", "B"}, at(8)),
                 {running("A"),
                  {.entry = "B",
                   .failure = CardFailure::NoReply,
                   .versionBefore = "ver:3.0A",
                   .detail = "download broke at chunk 2 of 128"}});
        writeRun(*journal, rollout({"B"}, at(9)), {running("B")}, OriginWindow,
                 journal->lastRunId());
        writeRun(*journal, messageRun({"A", "B"}, at(10)),
                 {{"A", CardFailure::None}, {"B", CardFailure::NoConnection}});
    }

    ReportContent content(const JournalRange& range, qint64* outcomes = nullptr) {
        const std::unique_ptr<SiteJournal> journal = opened(SiteJournal::Access::Read);
        ReportBuilder builder({.site = "North", .since = range.from, .until = range.to});
        const JournalFeed fed = FeedJournal(builder, *journal, range);
        EXPECT_TRUE(fed.error.isEmpty()) << fed.error.toStdString();
        if (outcomes)
            *outcomes = fed.outcomes;
        return builder.take();
    }
};

TEST_F(JournalReport, RolloutAndRetryAreOneImageWithBothAttempts) {
    writeSite();
    qint64 outcomes = 0;
    const ReportContent site = content({}, &outcomes);

    EXPECT_EQ(outcomes, 5);
    EXPECT_EQ(site.kinds, QStringList({"UPDATE ALL", "Message"}));
    ASSERT_EQ(site.images.size(), 1);
    const ImageBlock& image = site.images[0];
    EXPECT_EQ(image.files, (QList<ReportFile>{{Image.name, Image.size, Image.sha256}}));
    ASSERT_EQ(image.sends.size(), 2);
    EXPECT_EQ(image.sends[0].started, at(8));
    EXPECT_EQ(image.sends[0].summary, "2 cards");
    ASSERT_EQ(image.cards.size(), 2);
    const ImageCard& b = image.cards[1];
    EXPECT_EQ(b.entry, "B");
    ASSERT_EQ(b.attempts.size(), 2);
    EXPECT_EQ(b.attempts[0].detail, "download broke at chunk 2 of 128");
    EXPECT_EQ(b.attempts[1].send, 1);
    EXPECT_EQ(b.attempts[1].detail, "running 3.1B (was 3.0A)");
    EXPECT_EQ(site.cards[1].version, "3.1B");
    EXPECT_EQ(site.cards[1].outcomes[1]->failure, CardFailure::NoConnection);
}

TEST_F(JournalReport, PeriodKeepsTheOutcomesInItWhateverTheirRunsStart) {
    writeSite();
    // From the rollout's second outcome to before the message: the run began before the period.
    const ReportContent site = content({at(8).addSecs(2), at(10)});

    EXPECT_EQ(site.kinds, QStringList({"UPDATE ALL"}));
    ASSERT_EQ(site.images.size(), 1);
    ASSERT_EQ(site.images[0].cards.size(), 1);
    EXPECT_EQ(site.images[0].cards[0].entry, "B");
    EXPECT_EQ(site.images[0].cards[0].attempts.size(), 2);
}

} // namespace
