#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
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
    FakeWindow window;
};
