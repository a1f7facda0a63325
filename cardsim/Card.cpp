#include "cardsim/Card.h"

#include <utility>

#include "cardsim/Downloads.h"
#include "cardsim/TransferKind.h"

namespace {
RestartPlan withFaults(RestartPlan plan, const FaultPolicy& faults) {
    if (faults.restartMs)
        plan.ms = *faults.restartMs;
    plan.keepVersion = faults.keepVersion;
    return plan;
}
} // namespace

Card::Card(QString fileTag, FirmwareVersion version, FaultPolicy faults, Downloads* downloads,
           RestartPlan restart)
    : fileTag_(std::move(fileTag)), faults_(faults), downloads_(downloads),
      firmware_(version, withFaults(restart, faults)) {}

Answer Card::decide(const ReceivedFrame& frame, Link link) const {
    Answer answer;
    if (faults_.closeConnection && link == Link::Tcp) {
        answer.action = Answer::Action::CloseConnection;
        return answer;
    }
    const bool unplugHere =
        faults_.unplug || (faults_.unplugAtChunk && transferKind(frame) != TransferKind::None &&
                           frame.index >= *faults_.unplugAtChunk);
    if (unplugHere && link == Link::Serial) {
        answer.action = Answer::Action::Unplug;
        return answer;
    }
    if (faults_.silent || firmware_.restarting())
        return answer;
    if (faults_.stopAtChunk && transferKind(frame) != TransferKind::None &&
        frame.index >= *faults_.stopAtChunk)
        return answer;

    const std::uint16_t echoed = faults_.wrongIndex ? std::uint16_t(frame.index + 1) : frame.index;
    answer.action = Answer::Action::Reply;
    answer.bytes = buildReply(frame, firmware_.version(), echoed);
    if (faults_.garbage)
        answer.bytes = garbageReply();
    if (faults_.foreignCommand)
        answer.bytes = withForeignCommand(answer.bytes);
    if (faults_.replyBytes)
        answer.bytes = resizeReply(answer.bytes, *faults_.replyBytes);
    answer.delayMs = faults_.delayMs;
    answer.splitMs = faults_.splitMs;
    return answer;
}

Answer Card::receive(const ReceivedFrame& frame, Link link) {
    Answer answer = decide(frame, link);
    // A card keeps only what it acknowledges: a chunk it ignores is lost, as on real hardware.
    if (answer.action != Answer::Action::Reply)
        return answer;
    if (downloads_)
        downloads_->accept(fileTag_, frame);
    firmware_.acknowledged(frame);
    return answer;
}
