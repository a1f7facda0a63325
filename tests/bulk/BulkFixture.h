#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands/CommandTargets.h"
#include "commands/FanOut.h"
#include "tests/support/FakeBulkPort.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"

// Bulk transfers against cardsim, each test in its own working folder (the unit-board program is
// written there), with cardsim rebuilding every file it receives. Serial cards answer on a
// pseudo-terminal the targets name as their device.
class BulkTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(work.entered()); }

    ::testing::AssertionResult startCards(const QStringList& arguments) {
        return sim.start(arguments + QStringList{"--record", simDir.filePath("record.jsonl"),
                                                 "--downloads", simDir.filePath("out")});
    }
    // The active list over TCP, or over the simulated serial line at 9600 baud.
    static CommandTargets tcp(const QStringList& hosts) {
        return {.link = LinkTcp, .lines = hosts};
    }
    CommandTargets serial(const QStringList& ids) const {
        return {.link = LinkSerial, .lines = ids, .idLines = ids, .device = line(), .baud = 9600};
    }
    QList<QJsonObject> frames() const { return RecordedFrames(simDir.filePath("record.jsonl")); }
    // The file cardsim rebuilt, e.g. received("127.46.0.1-font4.bin").
    QByteArray received(const QString& name) const {
        return ReadFileBytes(simDir.filePath("out/" + name));
    }
    QString line() const { return simDir.filePath("ttyLed"); }
    QString workPath(const QString& name) const { return workDir.filePath(name); }

    QTemporaryDir simDir;
    QTemporaryDir workDir;
    ScopedWorkingDir work{workDir.path()};
    Cardsim sim;
    FakeWindow window;
    FakeBulkPort port;
};

// Whether each card answered, in list order: a compact view of a command's outcomes.
inline QList<bool> AnsweredFlags(const QList<CardOutcome>& outcomes) {
    QList<bool> result;
    for (const CardOutcome& outcome : outcomes)
        result << outcome.answered();
    return result;
}

// A log line that starts with prefix and ends with the time of day as "hh:nn:ss".
inline bool IsLineWithTime(const QString& line, const QString& prefix) {
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(prefix) && time.match(line.mid(prefix.size())).hasMatch();
}
