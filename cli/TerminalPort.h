#pragma once

#include <QString>

#include "bulk/BulkPort.h"
#include "commands/CardResults.h"
#include "commands/CommandPort.h"
#include "journal/SiteJournal.h"
#include "transport/FileDigest.h"

// The window of the command line: the log pane and message boxes become lines on stderr, and the
// download and font progress a bar at the bottom of stderr when it is a terminal. Questions are
// answered Yes (giving the command is the confirmation); the command line names every file, so
// no file dialog is ever shown; and the window caption is dropped: stdout tells each card's
// outcome, a line as soon as the card is done with. SIGINT and SIGTERM are the window's Stop
// (StopSignal).
class TerminalPort : public CommandPort, public BulkPort {
  public:
    TerminalPort();

    // Removes the progress bar, if one is shown.
    void endProgress();

    // Cards are printed as JSON objects rather than lines of text (CardLine).
    void setJson(bool json) { json_ = json; }
    // The ledcard command whose cards are printed, and the link they go by (LinkName) until a
    // run of the command names its own.
    void setCommand(const QString& command, const QString& link);
    // The image the command sends every card; the JSON lines of its cards carry its SHA-256.
    void setImageDigest(const FileDigest& digest) { imageSha256_ = digest.hex(); }
    // Writes the card's line to stdout at once, with the time it is printed as the time its
    // outcome was known; a card whose outcome names no link went by the command's.
    void printCard(const CardOutcome& outcome);
    // Writes the line of a card that answered a broadcast scan (FoundCardLine) to stdout.
    void printFoundCard(const CardOutcome& card);
    // Writes bytes to stdout and flushes them. The first write that fails is remembered.
    void writeOut(const QByteArray& bytes);
    // Why stdout could not be written; empty while every write went through.
    const QString& outputFailure() const { return outputFailure_; }
    // The log line written to stderr last.
    const QString& lastLogLine() const { return lastLogLine_; }

    void appendLog(const QString& line) override;
    void setCaption(const QString&) override {}
    void processPendingEvents() override;
    void showMessage(const QString& text) override;
    // The log line is the message: it is written once.
    void reportFailure(const QString& line) override { appendLog(line); }
    void setProgress(int position) override;

    bool askYesNo(const QString&, Answer) override { return true; }
    QString chooseFile(FileDialog) override { return {}; }
    void showFontFile(const QString& caption, qint64 size) override;
    void showFontProgress(qint64 acknowledged) override;

    // Prints the card's line, and keeps the card's outcome in the journal, when one is set.
    void cardDone(const CardOutcome& outcome) override;
    bool stopRequested() const override;

    // The site's journal every run and card outcome goes to from now on; none when null.
    void setJournal(SiteJournal* journal) { journal_ = journal; }

  protected:
    // A run's own link (the network setup and the fonts go by UDP) is the cards' link from now.
    void commandStarted(const CommandRun& run) override;
    void commandEnded(const CommandRun& run, const ShownText& outcome) override;

  private:
    void drawBar(int percent);
    CardResult resultOf(const CardOutcome& outcome) const;

    const bool barShown_;
    bool barDrawn_ = false;
    int percent_ = 0;
    QString barCaption_;
    qint64 fontSize_ = 0;
    bool json_ = false;
    QString command_;
    QString link_;
    QString imageSha256_;
    QString outputFailure_;
    QString lastLogLine_;
    SiteJournal* journal_ = nullptr;
};
