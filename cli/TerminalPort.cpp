/*
 * Puts the cards' lines on stdout and everything meant for a watching person, log lines and the
 * progress bar, on stderr. Whatever writes a line, to either stream, first takes the bar off and
 * afterwards draws it again from the stored percentage and caption. An outcome is joined with the
 * current command, link and time before it is printed, and goes to the journal too when it comes
 * through cardDone.
 */
#include "cli/TerminalPort.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <QCoreApplication>

#include "cli/CardReport.h"
#include "cli/StopSignal.h"
#include "commands/CommandTargets.h"

namespace {
constexpr int BarWidth = 30;

void writeError(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Returns the cursor to the start of the line and clears it.
const QByteArray ClearLine = QByteArrayLiteral("\r\033[K");
} // namespace

// A bar is drawn only for a person watching; in a log file it would be noise.
TerminalPort::TerminalPort() : barShown_(::isatty(STDERR_FILENO) == 1) {}

// Leaves percent_ and barCaption_ as they are, so a caller that noted barDrawn_ beforehand can
// restore the same bar.
void TerminalPort::endProgress() {
    if (barDrawn_)
        writeError(ClearLine);
    barDrawn_ = false;
}

void TerminalPort::setCommand(const QString& command, const QString& link) {
    command_ = command;
    link_ = link;
}

void TerminalPort::commandStarted(const CommandRun& run) {
    link_ = LinkName(run.targets);
    if (journal_)
        journal_->runStarted(run, OriginLedcard);
}

void TerminalPort::commandEnded(const CommandRun&, const ShownText& outcome) {
    if (journal_)
        journal_->runEnded(outcome.english());
}

void TerminalPort::cardDone(const CardOutcome& outcome) {
    // Built once, so that the printed line and the journal carry the same time.
    const CardResult result = resultOf(outcome);
    writeOut(CardLine(result, json_, imageSha256_));
    if (journal_)
        journal_->cardDone(outcome, result.time);
}

CardResult TerminalPort::resultOf(const CardOutcome& outcome) const {
    return {command_, outcome.link.isEmpty() ? link_ : outcome.link, outcome,
            QDateTime::currentDateTime()};
}

void TerminalPort::printCard(const CardOutcome& outcome) {
    writeOut(CardLine(resultOf(outcome), json_, imageSha256_));
}

void TerminalPort::printFoundCard(const CardOutcome& card) {
    writeOut(FoundCardLine(resultOf(card), json_));
}

void TerminalPort::writeOut(const QByteArray& bytes) {
    // A bar on the same terminal would be cut by the line; it is drawn again after it.
    const bool redraw = barDrawn_;
    endProgress();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
                             std::size_t(bytes.size()) &&
                         std::fflush(stdout) == 0;
    // A short write and a failed flush both count as failure. Later failures don't overwrite the
    // first reason.
    if (!written && outputFailure_.isEmpty())
        outputFailure_ = QString::fromLocal8Bit(std::strerror(errno));
    if (redraw)
        drawBar(percent_);
}

bool TerminalPort::stopRequested() const {
    return StopSignal() != 0;
}

void TerminalPort::appendLog(const QString& line) {
    lastLogLine_ = line;
    const bool redraw = barDrawn_;
    endProgress();
    writeError(line.toLocal8Bit() + '\n');
    if (redraw)
        drawBar(percent_);
}

void TerminalPort::processPendingEvents() {
    QCoreApplication::processEvents();
}

void TerminalPort::showMessage(const QString& text) {
    appendLog(text);
}

void TerminalPort::setProgress(int position) {
    drawBar(position);
}

void TerminalPort::showFontFile(const QString& caption, qint64 size) {
    barCaption_ = caption;
    fontSize_ = size;
    drawBar(0);
}

void TerminalPort::showFontProgress(qint64 acknowledged) {
    // A size of zero shows a full bar and avoids dividing by zero. The product is taken in 64 bits
    // before the division: 512 of 2048 bytes gives 25.
    drawBar(fontSize_ > 0 ? int(acknowledged * 100 / fontSize_) : 100);
}

void TerminalPort::drawBar(int percent) {
    // Clamping keeps both repeat counts below from going negative. The division rounds down, so 99
    // percent fills 29 of the 30 places and only 100 fills them all.
    percent_ = std::clamp(percent, 0, 100);
    if (!barShown_)
        return;
    const int filled = percent_ * BarWidth / 100;
    // The caption is filled in last, so a "%1" inside it is not taken for a placeholder.
    const QString bar = QStringLiteral("[%1%2] %3% %4")
                            .arg(QString(filled, u'#'), QString(BarWidth - filled, u' '))
                            .arg(percent_, 3)
                            .arg(barCaption_);
    writeError(ClearLine + bar.toLocal8Bit());
    barDrawn_ = true;
}
