#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "cardsim/FaultPolicy.h"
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

// One simulated card: decides its answer to each frame from its fault policy and hands the
// chunks it accepts to the download reassembler.
class Card {
  public:
    // fileTag names the card in download file names ("127.0.0.2", "serial-3").
    Card(QString fileTag, FirmwareVersion version, FaultPolicy faults, Downloads* downloads);

    Answer receive(const ReceivedFrame& frame, Link link);

  private:
    Answer decide(const ReceivedFrame& frame, Link link) const;

    QString fileTag_;
    FirmwareVersion version_;
    FaultPolicy faults_;
    Downloads* downloads_;
};
