#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "protocol/MessageFrames.h"
#include "settings/Settings.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/Limits.h"

// A "time" of ledcard's JSON lines: ISO 8601 to the second with the offset from UTC, e.g.
// "2026-12-16T22:30:05+08:00".
inline bool IsIsoTimeWithOffset(const QString& text) {
    const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    return form.match(text).hasMatch() && QDateTime::fromString(text, Qt::ISODate).isValid();
}

// What one run of ledcard left behind.
struct LedcardRun {
    int status = -1;
    QByteArray out;
    QString errors;
};

// ledcard against cardsim cards on 127.47.x.y addresses and a pseudo-terminal, run in the test's
// own folder (where it writes its frame dumps and the unit-board program). The window's commands
// run in the same folder, with targets built from the settings ledcard reads (the first-run
// values without --settings) and the window's serial port ComNumber naming the pseudo-terminal.
class CliTest : public ::testing::Test, protected SimulatedCards {
  protected:
    static constexpr int ComNumber = 6;

    void SetUp() override { ASSERT_TRUE(work.entered()); }

    // ledcard with input on its stdin, and its stdout going to outputFile when one is named.
    LedcardRun ledcard(const QStringList& arguments, const QByteArray& input = {},
                       const QString& outputFile = {}) const {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (!environment.isEmpty())
            process.setProcessEnvironment(environment);
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        process.start(QStringLiteral(LEDCARD), arguments);
        process.write(input);
        process.closeWriteChannel();
        LedcardRun run;
        if (!process.waitForFinished(LedcardLimitMs)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Long enough for a firmware update, which pauses 1500 ms after the name.
    static constexpr int LedcardLimitMs = 60000;
    QTemporaryDir dir;
    ScopedWorkingDir work{dir.path()};
    // The environment ledcard runs in, when a test gives it one (starting from
    // QProcessEnvironment::systemEnvironment()); otherwise the test's own as it is at the run.
    QProcessEnvironment environment;
    FakeWindow window;
};
