#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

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

// ledcard running in the test's folder, its stdout and stderr read while it runs; in the
// environment given, or the test's own.
class RunningLedcard {
  public:
    // outputFile, when named, takes stdout in place of the pipe the test reads.
    RunningLedcard(const QString& folder, const QStringList& arguments,
                   const QProcessEnvironment& environment = {}, const QString& outputFile = {}) {
        process_.setWorkingDirectory(folder);
        if (!environment.isEmpty())
            process_.setProcessEnvironment(environment);
        if (!outputFile.isEmpty())
            process_.setStandardOutputFile(outputFile);
        process_.start(QStringLiteral(LEDCARD), arguments);
        process_.waitForStarted();
        process_.closeWriteChannel();
    }
    ~RunningLedcard() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Waits until stdout holds a whole line, or stderr holds the text; false when ledcard
    // ended or the limit passed first.
    bool waitForLine() {
        return waitUntil([this] { return out_.contains('\n'); });
    }
    bool waitForError(const QString& text) {
        return waitUntil([&] { return errors_.contains(text.toUtf8()); });
    }

    // Waits until done() is true, reading what ledcard prints meanwhile; false when ledcard ended
    // or the limit passed first.
    template <typename Done> bool waitUntil(Done done) {
        const QDeadlineTimer limit(CliTestLimitMs);
        for (;;) {
            readAvailable();
            if (done())
                return true;
            if (!running() || limit.hasExpired())
                return false;
            process_.waitForReadyRead(WaitSliceMs);
        }
    }

    bool running() const { return process_.state() == QProcess::Running; }
    // Waits until ledcard waits in the kernel for a writer to open the FIFO it opens; false when
    // it ended or the limit passed first.
    bool waitForFifoOpen() {
        const QString wchan = QStringLiteral("/proc/%1/wchan").arg(process_.processId());
        return waitUntil([&] { return ReadFileBytes(wchan) == "wait_for_partner"; });
    }
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }

    // Waits for the end; the exit status, or -1 when ledcard did not end by itself.
    int finish() {
        if (!process_.waitForFinished(CliTestLimitMs))
            return -1;
        readAvailable();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    QList<QByteArray> outLines() const { return out_.trimmed().split('\n'); }
    QStringList errorLines() const { return QString::fromUtf8(errors_).trimmed().split('\n'); }

  private:
    static constexpr int CliTestLimitMs = 60000;
    // How long a wait goes without looking at done() when ledcard prints nothing.
    static constexpr int WaitSliceMs = 5;

    void readAvailable() {
        out_ += process_.readAllStandardOutput();
        errors_ += process_.readAllStandardError();
    }

    QProcess process_;
    QByteArray out_;
    QByteArray errors_;
};
