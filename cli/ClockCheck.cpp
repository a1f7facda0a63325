/*
 * Blocks its caller while a child process starts and ends, then sorts what that process printed
 * into a state and a text giving the reason. The two waits each get the whole timeoutMs, so a call
 * can take about twice that.
 */
#include "cli/ClockCheck.h"

#include <QProcess>

namespace {
// Trims before cutting, so leading blank lines do not count as the first line: "\n yes\n" gives
// "yes".
QString firstLine(const QByteArray& bytes) {
    return QString::fromLocal8Bit(bytes).trimmed().section(u'\n', 0, 0).trimmed();
}
} // namespace

ClockSync AskClockSynchronised(const QString& program, int timeoutMs) {
    if (program.isEmpty())
        return {ClockSync::State::Unknown, QStringLiteral("timedatectl is not installed")};
    QProcess timedatectl;
    timedatectl.start(program, {QStringLiteral("show"), QStringLiteral("-p"),
                                QStringLiteral("NTPSynchronized"), QStringLiteral("--value")});
    if (!timedatectl.waitForStarted(timeoutMs))
        return {ClockSync::State::Unknown,
                QStringLiteral("%1 could not be run: %2").arg(program, timedatectl.errorString())};
    if (!timedatectl.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        timedatectl.kill();
        timedatectl.waitForFinished();
        return {ClockSync::State::Unknown,
                QStringLiteral("%1 did not answer within %2 ms").arg(program).arg(timeoutMs)};
    }
    const QString said = firstLine(timedatectl.readAllStandardOutput());
    if (timedatectl.exitStatus() == QProcess::NormalExit && timedatectl.exitCode() == 0) {
        if (said == QLatin1String("yes"))
            return {ClockSync::State::Synchronised, QStringLiteral("NTPSynchronized=yes")};
        if (said == QLatin1String("no"))
            return {ClockSync::State::NotSynchronised, QStringLiteral("NTPSynchronized=no")};
    }
    // Reached after a failed exit or any other word; with nothing on stderr, "maybe" is quoted
    // back in the detail.
    const QString complaint = firstLine(timedatectl.readAllStandardError());
    return {ClockSync::State::Unknown,
            !complaint.isEmpty() ? complaint
            : said.isEmpty()     ? QStringLiteral("%1 gave no answer").arg(program)
                                 : QStringLiteral("%1 answered \"%2\"").arg(program, said)};
}
