#pragma once

#include <optional>

#include <QByteArray>
#include <QDeadlineTimer>

#include "cardsim/ReceivedFrame.h"
#include "cardsim/Reply.h"

// How a card restarts into a firmware image it was sent whole and told to run: silent for ms
// milliseconds, then reporting the version the image names (its VersionMarker), else
// versionAfter, else the version it ran before; with keepVersion always the version it ran
// before (the image did not take).
struct RestartPlan {
    int ms = 0;
    std::optional<FirmwareVersion> versionAfter;
    bool keepVersion = false;
};

// The text an image names its version with: this marker followed by MAJOR.MINOR, anywhere in
// the image ("cardsim-version:3.1B").
inline constexpr char VersionMarker[] = "cardsim-version:";

// The version the image's marker names, if it has one.
std::optional<FirmwareVersion> VersionInImage(const QByteArray& image);

// One card's firmware: collects the image chunks (0xCA) the card acknowledges, and after the run
// frame (0xFA) of a complete image restarts as the plan says.
class FirmwareRestart {
  public:
    FirmwareRestart(FirmwareVersion version, RestartPlan plan);

    // True while the card restarts: it hears nothing.
    bool restarting() const { return !backAt_.hasExpired(); }
    // The version the card runs, once back from a restart.
    FirmwareVersion version() const { return running_; }
    // A frame the card acknowledged.
    void acknowledged(const ReceivedFrame& frame);

  private:
    FirmwareVersion running_;
    RestartPlan plan_;
    QByteArray image_;
    qint64 chunkSize_ = 0;
    qint64 received_ = 0;
    qint64 total_ = -1;
    QDeadlineTimer backAt_;
};
