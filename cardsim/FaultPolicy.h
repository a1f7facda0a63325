#pragma once

#include <optional>

#include <QString>

// The misbehaviour ordered for one card. Several kinds combine (for example a delay and a
// wrong index); ordering the same kind twice keeps the last value.
struct FaultPolicy {
    bool silent = false;
    std::optional<int> replyBytes;
    int delayMs = 0;
    std::optional<int> splitMs;
    bool closeConnection = false;
    std::optional<int> stopAtChunk;
    bool wrongIndex = false;
    // The reply is 24 bytes that are no frame: neither the start mark nor the trailer.
    bool garbage = false;
    // The reply is a whole frame that names another command than the request's.
    bool foreignCommand = false;
    std::optional<int> unplugAtChunk;
    bool unplug = false;
    // How long the card stays silent when it restarts into new firmware.
    std::optional<int> restartMs;
    // After a restart into new firmware the card runs the version it ran before.
    bool keepVersion = false;
};

// Applies one "KIND" or "KIND=VALUE" to the policy; returns an error text, empty on success.
QString applyFault(FaultPolicy& policy, const QString& kindAndValue);
