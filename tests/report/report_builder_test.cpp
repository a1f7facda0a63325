// What the report makes of runs and outcomes fed one at a time: each card's last outcome per
// command kind, its version and last answer, the counts, the period, each image's rollout and
// retries; and the runs it finds in results that name none.

#include <gtest/gtest.h>

#include "report/ReportBuilder.h"
#include "report/ReportText.h"
#include "report/ResultFeed.h"
#include "tests/report/SiteFixture.h"

namespace {

// Feeds hand-written runs through ContentOf, or bare results through FeedResults, and checks the
// ReportContent that comes out. The helper gives its runs the same link and origin and leaves
// start and summary unset; a file name adds one file of fixed size, so the name and SHA-256 tell
// images apart. Outcomes take their time as minutes, which the expectations name again through
// SiteTime. Cards, kinds, images and sends are then checked by position, so the order in which a
// test writes its runs matters.
SiteRun run(const char* command, QList<ReportOutcome> outcomes, const QString& file = {},
            const QString& sha256 = "5f70bf18") {
    QList<ReportFile> files;
    if (!file.isEmpty())
        files.append({file, 1500, sha256});
    return {{.command = command, .link = "TCP", .origin = "window", .files = files},
            std::move(outcomes)};
}

// A tuple lets one expectation compare the kind and its three counts, in the order answered, no
// answer, not reached.
std::tuple<QString, int, int, int> counted(const KindCount& count) {
    return {count.kind, count.answered, count.noAnswer, count.notReached};
}

TEST(ReportBuilder, EachCardCountsByItsLastOutcomePerKind) {
    // Two runs of the clock, the second reaching a card the first did not; a firmware update
    // whose versions come from the versions read after it; a short reply carries no version.
    const ReportContent content = ContentOf(
        {.site = "North"}, {run("clock", {Outcome("A", CardFailure::None, 1, "3.0A"),
                                          Outcome("B", CardFailure::NoReply, 1),
                                          Outcome("C", CardFailure::NotReached, 1)}),
                            run("firmware", {Outcome("A", CardFailure::None, 2),
                                             Outcome("B", CardFailure::NoConnection, 2)}),
                            run("clock", {Outcome("B", CardFailure::None, 3, "3.0A")}),
                            run("version", {Outcome("A", CardFailure::None, 4, "3.1B"),
                                            Outcome("B", CardFailure::ShortReply, 4, "9.9Z")})});

    EXPECT_EQ(content.kinds, QStringList({"clock", "firmware", "version"}));
    // ASSERT rather than EXPECT, because the lines below index into the list and would read past
    // the end of a shorter one.
    ASSERT_EQ(content.cards.size(), 3);
    const ReportCard& b = content.cards[1];
    EXPECT_EQ(b.entry, "B");
    ASSERT_EQ(b.outcomes.size(), 3) << "every card has a place for every kind";
    EXPECT_EQ(b.outcomes[0]->failure, CardFailure::None)
        << "the second clock run replaces the first";
    EXPECT_EQ(b.outcomes[1]->failure, CardFailure::NoConnection);
    EXPECT_EQ(b.outcomes[1]->fullReason, "no connection");
    EXPECT_EQ(b.version, "3.0A") << "a version that came without an answer does not count";
    // B's short reply at minute 4 is later but is no answer, so the clock's answer at minute 3
    // stays the last one.
    EXPECT_EQ(b.lastAnswer, SiteTime(3));
    EXPECT_EQ(content.cards[0].version, "3.1B");
    EXPECT_FALSE(content.cards[2].outcomes[1].has_value()) << "no firmware went to C";
    // C's one outcome is NotReached, so it has no answer to take a time from and the time stays
    // invalid.
    EXPECT_FALSE(content.cards[2].lastAnswer.isValid());

    ASSERT_EQ(content.counts.size(), 3);
    // A answered, B's answer at minute 3 replaces its NoReply, and C was not reached: four clock
    // outcomes count as three cards, 2, 0, 1.
    EXPECT_EQ(counted(content.counts[0]), std::tuple(QString("clock"), 2, 0, 1));
    // NoConnection counts as no answer, not as not reached; the short reply in the version run
    // below counts the same way.
    EXPECT_EQ(counted(content.counts[1]), std::tuple(QString("firmware"), 1, 1, 0));
    EXPECT_EQ(counted(content.counts[2]), std::tuple(QString("version"), 1, 1, 0));
    EXPECT_EQ(content.firstOutcome, SiteTime(1));
    EXPECT_EQ(content.lastOutcome, SiteTime(4));
}

TEST(ReportBuilder, RunsOfOneImageAreItsRolloutAndRetries) {
    SiteRun rollout = run("UPDATE ALL",
                          {Outcome("A", CardFailure::None, 5, "3.1B", "3.0A"),
                           Outcome("B", CardFailure::SameVersion, 8, "3.0A", "3.0A")},
                          "app.bin");
    // Set here because the helper takes no summary; the first send must carry it word for word.
    rollout.run.summary = "app.bin: 1 of 2 running 3.1B; 1 still 3.0A";
    const ReportContent content = ContentOf(
        {.site = "North"},
        {rollout,
         run("UPDATE ALL", {Outcome("B", CardFailure::None, 20, "3.1B", "3.0A")}, "app.bin"),
         // An image of the same name with other content is another image.
         run("UPDATE ALL", {Outcome("A", CardFailure::None, 30, "3.2C", "3.1B")}, "app.bin",
             "0b82d15a"),
         run("clock", {Outcome("B", CardFailure::None, 40, "3.1B")})});

    // Four runs make two blocks: the first two share name, size and SHA-256, the third differs in
    // its SHA-256, and the clock run names no file.
    ASSERT_EQ(content.images.size(), 2) << "one block per image: its name, size and SHA-256";
    const ImageBlock& app = content.images[0];
    EXPECT_EQ(app.files, (QList<ReportFile>{{"app.bin", 1500, "5f70bf18"}}));
    ASSERT_EQ(app.sends.size(), 2);
    EXPECT_EQ(app.sends[0].summary, rollout.run.summary);
    EXPECT_EQ(app.sends[0].started, SiteTime(5)) << "an unrecorded start is its first outcome's";
    EXPECT_EQ(app.sends[0].ended, SiteTime(8));
    // B came back with its old version, which does not count as answered, so two cards give one
    // answer.
    EXPECT_EQ(std::tuple(app.sends[0].cards, app.sends[0].answered), std::tuple(2, 1));
    ASSERT_EQ(app.cards.size(), 2);
    const ImageCard& b = app.cards[1];
    ASSERT_EQ(b.attempts.size(), 2);
    // The send number is an index into app.sends: 0 is the rollout, 1 the retry.
    EXPECT_EQ(std::tuple(b.attempts[0].send, b.attempts[0].failure, b.attempts[0].version),
              std::tuple(0, CardFailure::SameVersion, QString("3.0A")));
    EXPECT_EQ(b.attempts[0].reason, "back, still running the version it ran before");
    EXPECT_EQ(std::tuple(b.attempts[1].send, b.attempts[1].failure),
              std::tuple(1, CardFailure::None));
    EXPECT_EQ(content.images[1].files[0].sha256, "0b82d15a");
    EXPECT_EQ(content.images[1].cards.size(), 1);
    EXPECT_TRUE(content.images[1].cards[0].entry == "A");
    // The card list spans the images: A reported 3.1B at minute 5 and 3.2C at minute 30, and the
    // later version stands.
    EXPECT_EQ(content.cards[0].version, "3.2C");
    EXPECT_EQ(content.kinds, QStringList({"UPDATE ALL", "clock"}));
}

TEST(ReportBuilder, ImageRunsAreTheFirmwareAndFontUpdatesOfTheWindowAndOfLedcard) {
    for (const char* command : {"firmware", "UPDATE ALL", "UPDATE"})
        EXPECT_TRUE(IsFirmwareUpdate(command)) << command;
    for (const char* command : {"fonts", "FontFile Update"})
        EXPECT_TRUE(IsFontUpdate(command)) << command;
    // FirmwareVersion begins like a firmware update but must match neither test, so comparing the
    // start of a name would not do.
    for (const char* command : {"File OK", "FirmwareVersion", "unit-test", "单元板测试"})
        EXPECT_FALSE(IsFirmwareUpdate(command) || IsFontUpdate(command)) << command;
}

TEST(ReportBuilder, LeavesOutWhatIsOutsideThePeriod) {
    ReportOutcome timeless = Outcome("D", CardFailure::None, 0);
    // Outcome sets a time from its minutes, so it is cleared afterwards; a default QDateTime is
    // invalid and stands for an outcome without a time.
    timeless.time = {};
    const QList<SiteRun> runs{
        run("clock", {Outcome("A", CardFailure::None, 1), Outcome("B", CardFailure::NoReply, 5)}),
        run("UPDATE ALL", {Outcome("B", CardFailure::None, 9, "3.1B", "3.0A"), timeless}),
        run("relay", {Outcome("C", CardFailure::None, 20)})};

    const ReportContent all = ContentOf({.site = "North"}, runs);
    EXPECT_EQ(all.cards.size(), 4) << "without a period every outcome counts";

    const ReportContent part =
        ContentOf({.site = "North", .since = SiteTime(5), .until = SiteTime(9)}, runs);
    // Minutes 5 to 9 keep the clock's outcome for B at 5 and the update's at 9. A at 1, C at 20
    // and D without a time drop out, which leaves B alone.
    ASSERT_EQ(part.cards.size(), 1) << "the ends count; a time outside, or none, does not";
    EXPECT_EQ(part.cards[0].entry, "B");
    EXPECT_EQ(part.kinds, QStringList({"clock", "UPDATE ALL"}))
        << "a run left with no outcome is no kind";
    EXPECT_EQ(part.images.size(), 1);
    EXPECT_EQ(part.firstOutcome, SiteTime(5));
    EXPECT_EQ(part.lastOutcome, SiteTime(9));

    const ReportContent open = ContentOf({.site = "North", .since = SiteTime(9)}, runs);
    // B at minute 9 and C at 20 remain. D is still left out: one bound is enough to drop an
    // outcome without a time.
    EXPECT_EQ(open.cards.size(), 2) << "an open end takes everything on that side";
}

// A record may keep its times in UTC: the report shows them as the local clock did; a time
// with its own offset as it was recorded.
TEST(ReportTime, ShowsUtcInTheLocalZoneAndOtherTimesAsRecorded) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Shanghai");
    const QString utc = ReportTime(QDateTime(QDate(2026, 12, 16), QTime(1, 5), Qt::UTC));
    const QString offset = ReportTime(SiteTime(5));
    // If this were converted like the UTC time it would read 14:05, since 01:05 at -05:00 is 06:05
    // UTC and Shanghai is eight hours ahead.
    const QString western =
        ReportTime(QDateTime(QDate(2026, 12, 16), QTime(1, 5), Qt::OffsetFromUTC, -5 * 3600));
    // The zone is put back before the expectations, so later tests see the old one. A null value
    // means TZ was unset, which differs from set but empty, so it is unset again.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    EXPECT_EQ(utc, "2026-12-16 09:05");
    EXPECT_EQ(offset, "2026-12-16 09:05");
    EXPECT_EQ(western, "2026-12-16 01:05");
}

CardResult result(const char* command, const char* card, CardFailure failure, int minutes) {
    return {command, "TCP", {card, failure}, SiteTime(minutes)};
}

// Results that name no run: a card served again, or another command, starts the next run.
TEST(ResultFeed, ARepeatedCardOrAnotherCommandStartsARun) {
    ReportBuilder builder({.site = "North"});
    FeedResults(builder, "ledcard",
                {result("firmware", "A", CardFailure::None, 1),
                 result("firmware", "B", CardFailure::NoReply, 1),
                 result("firmware", "B", CardFailure::None, 5),
                 result("clock", "A", CardFailure::None, 6),
                 result("firmware", "C", CardFailure::None, 7)});
    const ReportContent content = builder.take();

    ASSERT_EQ(content.images.size(), 1) << "firmware that names no image is one image";
    const ImageBlock& image = content.images[0];
    ASSERT_EQ(image.sends.size(), 3);
    // A and B at minute 1 are the first run; B served again at 5 starts the second; the clock at 6
    // ends that, so C at 7 is a third.
    EXPECT_EQ(std::tuple(image.sends[0].cards, image.sends[1].cards, image.sends[2].cards),
              std::tuple(2, 1, 1));
    EXPECT_EQ(image.sends[1].origin, "ledcard");
    EXPECT_EQ(image.cards[1].attempts.size(), 2);
    EXPECT_EQ(content.counts[0].answered, 3) << "B counts by its retry";
}

} // namespace
