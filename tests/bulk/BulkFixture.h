#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "bulk/FirmwareCheck.h"
#include "commands/CommandTargets.h"
#include "commands/FanOut.h"
#include "tests/support/FakeBulkPort.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"

// Bulk transfers against cardsim cards (SimulatedCards, which rebuild every file they receive),
// each test in its own working folder (the unit-board program is written there).
class BulkTest : public ::testing::Test, protected SimulatedCards {
  protected:
    void SetUp() override { ASSERT_TRUE(work.entered()); }

    QString workPath(const QString& name) const { return workDir.filePath(name); }

    QTemporaryDir workDir;
    ScopedWorkingDir work{workDir.path()};
    FakeWindow window;
    FakeBulkPort port;
};

// A rollout that counts a card as updated once its run frame went out, as the tests of the
// transfer itself take it.
inline const RolloutOptions Unconfirmed{.verify = false};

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
