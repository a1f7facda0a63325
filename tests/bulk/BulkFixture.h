#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/Settings.h"
#include "tests/support/FakeBulkPort.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"

// Bulk transfers against cardsim, each test in its own working folder (the font files and the
// unit-board program live there), with cardsim rebuilding every file it receives.
class BulkTest : public ::testing::Test {
  protected:
    static constexpr int ComNumber = 4;

    void SetUp() override {
        ASSERT_TRUE(work.entered());
        Settings = SettingsRecord{};
        Settings.ComDevices[ComNumber] = line();
    }

    bool startCards(const QStringList& arguments) {
        return sim.start(arguments + QStringList{"--record", simDir.filePath("record.jsonl"),
                                                 "--downloads", simDir.filePath("out")});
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

// A log line that starts with prefix and ends with the time of day as "hh:nn:ss".
inline bool IsLineWithTime(const QString& line, const QString& prefix) {
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(prefix) && time.match(line.mid(prefix.size())).hasMatch();
}
