#pragma once

#include <QString>

#include "bulk/BulkPort.h"
#include "transport/WindowPort.h"

// The window of the command line: the log pane and message boxes become lines on stderr, and the
// download and font progress a bar at the bottom of stderr when it is a terminal. Questions are
// answered Yes (giving the command is the confirmation), file dialogs with the file the command
// line named, and the window caption is dropped: stdout tells each card's outcome.
class TerminalPort : public WindowPort, public BulkPort {
  public:
    TerminalPort();

    // The file every file dialog returns.
    void setChosenFile(const QString& path) { chosenFile_ = path; }
    // Removes the progress bar, if one is shown.
    void endProgress();

    void appendLog(const QString& line) override;
    void setCaption(const QString&) override {}
    void processPendingEvents() override;
    void showMessage(const QString& text) override;
    void setProgress(int position) override;
    int progress() const override { return position_; }

    bool askYesNo(const QString&) override { return true; }
    QString chooseFile(FileDialog) override { return chosenFile_; }
    void showFontFile(const QString& caption, qint64 size) override;
    void showFontProgress(qint64 acknowledged) override;

  private:
    void drawBar(int percent);

    const bool barShown_;
    bool barDrawn_ = false;
    int percent_ = 0;
    int position_ = 0;
    QString barCaption_;
    qint64 fontSize_ = 0;
    QString chosenFile_;
};
