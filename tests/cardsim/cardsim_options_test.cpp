// Command-line checking and the ways cardsim ends.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/support/TestFiles.h"
#include "tests/support/cardsim_support.h"

namespace {
// Checks how cardsim treats its command line and how it ends. Bad options and an unusable link
// path must give exit code 2 with a message that names the problem, while a request for help and
// the end of stdin must give 0. The rejected command lines are kept as a table of arguments and
// expected message text, and the other endings have a test each.
struct BadOption {
    QStringList arguments;
    // Only has to occur somewhere in the error output, so the wording around it may change freely.
    const char* complaint;
};
} // namespace

TEST(CardsimOptions, RejectsBadOptionsWithExitCodeTwo) {
    // Several rows pair a bad option with a link path that cannot be created, yet expect the
    // complaint about the option. They therefore also require options to be checked before the
    // link is made; only the row with nothing else wrong expects the path itself in the message.
    const BadOption cases[] = {
        {{}, "nothing to simulate"},
        {{"--card", "10.1.2.3"}, "127.0.0.0/8"},
        {{"--card", "0.0.0.0"}, "127.0.0.0/8"},
        {{"--card", "127.1"}, "not an IPv4 address"},
        {{"--card", "127.0.0.256"}, "not an IPv4 address"},
        {{"--card"}, "needs a value"},
        {{"--card", "127.42.5.1", "--card", "127.42.5.1"}, "twice"},
        {{"--card", "127.42.5.1", "--bogus"}, "unknown option"},
        {{"--card=127.42.5.1", "--exit-on-stdin-eof=yes"}, "takes no value"},
        {{"--card", "127.42.5.1", "--version", "3.G0"}, "--version"},
        {{"--card", "127.42.5.1", "--version", "256.00"}, "--version"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.2:silent"}, "not a --card"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:explode"}, "unknown fault"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:delay"}, "needs a value"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:reply-bytes=-1"}, "whole number"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:silent=1"}, "takes no value"},
        {{"--card", "127.42.5.1", "--fault", "silent"}, "CARD:KIND"},
        {{"--card", "127.42.5.1", "--restart-ms", "-5"}, "--restart-ms"},
        {{"--card", "127.42.5.1", "--version-after", "3.G0"}, "--version-after"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:restart=x"}, "whole number"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:keep-version=1"}, "takes no value"},
        {{"--card", "127.42.5.1", "--serial-ids", "1"}, "needs --serial-link"},
        {{"--serial-link", "/nonexistent-dir/tty", "--serial-ids", "1,256"}, "0 to 255"},
        {{"--serial-link", "/nonexistent-dir/tty", "--fault", "serial:2:silent"}, "serial card"},
        {{"--serial-link", "/nonexistent-dir/tty", "--fault", "serial:1:close"}, "TCP"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:unplug-at-chunk=1"}, "serial line only"},
        {{"--card", "127.42.5.1", "--fault", "127.42.5.1:unplug"},
         "unplug applies to the serial line only"},
        {{"--serial-link", "/nonexistent-dir/tty"}, "/nonexistent-dir/tty"},
        {{"--card", "127.42.5.1", "--record", "/nonexistent-dir/r.jsonl"}, "record file"},
    };
    for (const BadOption& bad : cases) {
        // Puts the arguments into every failure message of this pass, since the rows share the
        // same two checks.
        SCOPED_TRACE(bad.arguments.join(' ').toStdString());
        // A new simulator for each row keeps the error output of one row from satisfying the next.
        Cardsim sim;
        EXPECT_EQ(sim.run(bad.arguments), 2);
        EXPECT_TRUE(sim.errorOutput().contains(bad.complaint)) << sim.errorOutput().toStdString();
    }
}

TEST(CardsimOptions, RefusesToReplaceAFileAtTheLinkPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath("regular");
    ASSERT_TRUE(WriteFileBytes(path, "keep me"));
    Cardsim sim;
    EXPECT_EQ(sim.run({"--serial-link", path}), 2);
    // The exit code alone would not show that the file survived, so its content is compared too.
    EXPECT_EQ(ReadFileBytes(path), "keep me");
}

TEST(CardsimOptions, ExitsWhenStdinClosesIfAsked) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.5.2", "--exit-on-stdin-eof"}));
    // Closing the write channel is what the child sees as the end of its stdin.
    sim.process().closeWriteChannel();
    ASSERT_TRUE(sim.process().waitForFinished(HangLimitMs));
    // An exit code means something only after a normal exit, so a crash has to be ruled out first.
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
}

TEST(CardsimOptions, HelpExitsZero) {
    Cardsim sim;
    // Help succeeds although no card or serial link is given, which without this option is an
    // error.
    EXPECT_EQ(sim.run({"--help"}), 0);
    EXPECT_TRUE(sim.process().readAllStandardOutput().contains("--fault"));
}
