// Where each card stands after an image's attempts, the version an image brought, and which
// cards need attention and why.

#include <gtest/gtest.h>

#include "report/ImageState.h"
#include "report/ReportPlan.h"
#include "tests/report/SiteFixture.h"
#include "tests/support/NamedCase.h"

namespace {

// One attempt at sending an image to a card that ran 3.0A before. The send number also serves as
// the minute, so a later send has a later time. A failure brings its full text from the table of
// failures, which is where words such as "no connection" in the expected states come from.
ImageAttempt attempt(int send, CardFailure failure, const char* version = "",
                     const char* detail = "") {
    return {send,
            failure,
            failure == CardFailure::None ? "" : QString(KindOf(failure).fullText),
            version,
            "3.0A",
            detail,
            SiteTime(send)};
}

// took is false unless a case sets it, so the cases without it expect that the card did not take
// the image.
struct StateCase {
    const char* name = "";
    ImageKind kind = {};
    QList<ImageAttempt> attempts = {};
    const char* state = {};
    bool took = {};
};

class FinalStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(FinalStates, SayWhereTheCardStands) {
    const StateCase& c = GetParam();
    // The image holds a single card, so the state can depend only on that card's attempts and the
    // kind of image.
    const ImageBlock image{c.kind, {{"app.bin", 10}}, {}, {{"A", c.attempts}}};
    const FinalState state = FinalStateOf(image, image.cards[0]);
    EXPECT_EQ(state.text.toStdString(), c.state);
    EXPECT_EQ(state.took(), c.took);
}

// For firmware the state is worded from the version, the failure or the detail. A success names
// its version, or shows the detail when no version was read, and still counts as taken. A NoReply
// with a detail shows the detail, while a NoConnection without one becomes "not updated: " plus
// the failure's text. Fonts have no version to name, so they are just "sent" or "not sent: " plus
// the text. RetryFailed shows that an earlier success does not outlast a later failure.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FinalStates,
    ::testing::Values(StateCase{.name = "Running",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::None, "3.1B")},
                                .state = "running 3.1B",
                                .took = true},
                      StateCase{.name = "Still",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::SameVersion, "3.0A")},
                                .state = "answered, still running 3.0A"},
                      StateCase{.name = "NotBack",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::NotBack)},
                                .state = "did not come back"},
                      StateCase{.name = "DownloadBroke",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::NoReply, "",
                                                     "download broke at chunk 2 of 384")},
                                .state = "download broke at chunk 2 of 384"},
                      StateCase{.name = "NotUpdated",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::NoConnection)},
                                .state = "not updated: no connection"},
                      StateCase{
                          .name = "Unchecked",
                          .kind = ImageKind::Firmware,
                          .attempts = {attempt(0, CardFailure::None, "", "started, not checked")},
                          .state = "started, not checked",
                          .took = true},
                      StateCase{.name = "OtherVersion",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::WrongVersion, "3.2C")},
                                .state = "answered, running 3.2C, not the version expected"},
                      // The last attempt counts, whatever the ones before said.
                      StateCase{.name = "RetryTookIt",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::SameVersion, "3.0A"),
                                             attempt(1, CardFailure::None, "3.1B")},
                                .state = "running 3.1B",
                                .took = true},
                      StateCase{.name = "RetryFailed",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::None, "3.1B"),
                                             attempt(1, CardFailure::NotBack)},
                                .state = "did not come back"},
                      StateCase{.name = "NotReached",
                                .kind = ImageKind::Firmware,
                                .attempts = {attempt(0, CardFailure::NotReached)},
                                .state = "not reached"},
                      StateCase{.name = "FontsSent",
                                .kind = ImageKind::Fonts,
                                .attempts = {attempt(0, CardFailure::None)},
                                .state = "sent",
                                .took = true},
                      StateCase{.name = "FontsNot",
                                .kind = ImageKind::Fonts,
                                .attempts = {attempt(0, CardFailure::ShortReply)},
                                .state = "not sent: short reply"}),
    CaseName());

// Cards vote with their last attempt, and only if it succeeded. A votes for 3.1B; B failed, so its
// 3.0A does not count; C votes for 3.1B, its earlier 3.1C being superseded; D took the image but
// has no version to vote for. That leaves two votes for 3.1B.
TEST(VersionBrought, IsTheOneMostCardsThatTookItRun) {
    ImageBlock image{ImageKind::Firmware, {{"app.bin", 10}}, {}, {}};
    EXPECT_EQ(VersionBrought(image), "") << "no card";
    image.cards = {
        {"A", {attempt(0, CardFailure::None, "3.1B")}},
        {"B", {attempt(0, CardFailure::SameVersion, "3.0A")}},
        {"C", {attempt(0, CardFailure::None, "3.1C"), attempt(1, CardFailure::None, "3.1B")}},
        {"D", {attempt(0, CardFailure::None, "")}}};
    EXPECT_EQ(VersionBrought(image), "3.1B");
    // The same cards and versions as before, so the empty answer is due to the kind alone: fonts
    // bring no version.
    image.kind = ImageKind::Fonts;
    EXPECT_EQ(VersionBrought(image), "");
}

// The 23 cards are the 12 that missed the clock, 50 and 51 from the message (187 is already among
// the 12), 236 to 243 that never took the image, and 100 with its old version: 12 + 2 + 8 + 1.
// Reasons follow the order of the runs, and an image sent twice gives one reason, not two.
TEST(NeedsAttention, NamesWhatFailedAndAVersionOffTheTarget) {
    const ReportContent site = CommissionedSite(false);
    const ReportPlan plan = PlanOf(site, CardSort::List);

    ASSERT_EQ(plan.attention.size(), 23);
    QHash<QString, QStringList> why;
    // An attention entry holds an index into the site's cards, not a name; keying by the entry
    // lets the checks below ask for a card by its address. A card that is absent yields an empty
    // list, so its check fails plainly.
    for (const Attention& attention : plan.attention)
        why.insert(site.cards[attention.card].entry, attention.reasons);
    EXPECT_EQ(why.value(SiteCard(7)), QStringList({"clock: no reply"}));
    EXPECT_EQ(why.value(SiteCard(187)), QStringList({"clock: no reply", "输出: short reply"}));
    EXPECT_EQ(why.value(SiteCard(236)),
              QStringList({"UPDATE ALL: did not come back", "FirmwareVersion: no connection"}));
    // The rollout broke off this card's download, but the retry got no connection, and the reason
    // comes from that last attempt.
    EXPECT_EQ(why.value(SiteCard(240)), QStringList({"UPDATE ALL: not updated: no connection",
                                                     "FirmwareVersion: no connection"}));
    EXPECT_EQ(why.value(SiteCard(100)), QStringList({"runs 3.0A, not 3.1B"}))
        << "the image went to it, and the version read later is not the one it brought";
    // The rollout left this card on 3.0A, so it would be listed if earlier attempts still counted.
    EXPECT_FALSE(why.contains(SiteCard(233))) << "the retry took it";
    EXPECT_FALSE(why.contains(SiteCard(1)));
}

// A, B and C all take the image, which makes 3.1B the version to expect. The later clock run then
// reports 3.0A for B, putting it off target although none of its outcomes failed. D and E appear
// only in the second run, one not reached and one without a reply.
TEST(CardOrder, ByOutcomePutsFailuresFirstThenNotReachedThenOffTarget) {
    const ReportContent content = ContentOf(
        {.site = "North"},
        {{{.command = "UPDATE ALL", .files = {{"app.bin"}}},
          {Outcome("A", CardFailure::None, 1, "3.1B", "3.0A"),
           Outcome("B", CardFailure::None, 1, "3.1B", "3.0A"),
           Outcome("C", CardFailure::None, 1, "3.1B", "3.0A")}},
         {{.command = "clock"},
          {Outcome("A", CardFailure::None, 2, "3.1B"), Outcome("B", CardFailure::None, 2, "3.0A"),
           Outcome("C", CardFailure::None, 2, "3.1B"), Outcome("D", CardFailure::NotReached, 2),
           Outcome("E", CardFailure::NoReply, 2)}}});
    // CardOrder returns indices into the content's cards; they are turned into entries so that a
    // failed check shows names.
    const auto entries = [&](CardSort sort) {
        QStringList order;
        for (const qsizetype card : CardOrder(content, sort))
            order.append(content.cards[card].entry);
        return order;
    };
    // List order is the order in which the cards first appeared, across both runs.
    EXPECT_EQ(entries(CardSort::List), QStringList({"A", "B", "C", "D", "E"}));
    // E failed, D was not reached and B is off target. A and C have nothing against them and keep
    // their list order.
    EXPECT_EQ(entries(CardSort::Outcome), QStringList({"E", "D", "B", "A", "C"}));
}

} // namespace
