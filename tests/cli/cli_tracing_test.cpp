// The developers' tracing: off unless QT_LOGGING_RULES switches it on, then on stderr with every
// frame in hexadecimal, each card's start and outcome and each batch of the journal; stdout, what
// scripts read, stays as it is either way.

#include "CliFixture.h"

namespace {

TEST_F(CliTest, TracingIsOffUntilTheLoggingRulesSwitchItOn) {
    const QString card = "127.47.231.1";
    ASSERT_TRUE(startCards({"--card", card}));
    const QByteArray answered = card.toUtf8() + "\tanswered\t3.0A\n";
    const LedcardRun quiet = ledcard({"clock", "--ip", card});
    EXPECT_EQ(quiet.out, answered);
    EXPECT_FALSE(quiet.errors.contains("ledcard.")) << quiet.errors.toStdString();

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "ledcard.*.debug=true");
    const LedcardRun traced = ledcard({"clock", "--ip", card});
    EXPECT_EQ(traced.out, answered);
    const QStringList lines = traced.errors.split('\n');
    EXPECT_EQ(lines
                  .filter(QRegularExpression("^ledcard\\.transport: TCP " + card +
                                             " sent 31 bytes: 55 aa( [0-9a-f]{2}){29}$"))
                  .size(),
              1)
        << traced.errors.toStdString();
    EXPECT_EQ(lines.filter("ledcard.transport: TCP " + card + " received 24 bytes: 55 aa ").size(),
              1);
    EXPECT_TRUE(lines.contains("ledcard.scheduler: card 1 " + card + " started"));
    EXPECT_TRUE(lines.contains("ledcard.scheduler: card 1 " + card + " done: answered TCP"));
    EXPECT_EQ(lines.filter(QRegularExpression("^ledcard\\.journal: wrote \\d+ runs, ")).isEmpty(),
              false);
}

} // namespace
