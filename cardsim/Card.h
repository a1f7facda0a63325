#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "cardsim/FaultPolicy.h"
#include "cardsim/FirmwareRestart.h"
#include "cardsim/ReceivedFrame.h"
#include "cardsim/Reply.h"

class Downloads;

// What a card does with one frame.
struct Answer {
    enum class Action { Reply, Ignore, CloseConnection, Unplug };
    Action action = Action::Ignore;
    QByteArray bytes;
    int delayMs = 0;
    std::optional<int> splitMs;
};

// One simulated card: decides its answer to each frame from its fault policy, hands the chunks it
// accepts to the download reassembler, and restarts into a firmware image it was sent whole and
// told to run (FirmwareRestart), hearing nothing meanwhile.
class Card {
  public:
    // fileTag names the card in download file names ("127.0.0.2", "serial-3").
    // restart: how the card restarts into new firmware; a restart=MS fault overrides its time.
    Card(QString fileTag, FirmwareVersion version, FaultPolicy faults, Downloads* downloads,
         RestartPlan restart = {});

    Answer receive(const ReceivedFrame& frame, Link link);

  private:
    Answer decide(const ReceivedFrame& frame, Link link) const;

    QString fileTag_;
    FaultPolicy faults_;
    Downloads* downloads_;
    FirmwareRestart firmware_;
};
