#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class BulkPort;
class CommandPort;

// What is asked anew when a run is sent again, in place of what the run had; what is not given
// stays as it was.
struct RepeatChoices {
    // A rollout's "One card first" (RolloutOptions::canary).
    std::optional<bool> canary = {};
    // A rollout's "Stop after failed cards" (RolloutOptions::maxFailures; 0: never).
    std::optional<int> maxFailures = {};
    // What the cards sent to run now, for the question before a rollout (VersionsNow::versions):
    // one version for each of the cards, in their order.
    QStringList versionsNow = {};
};

// A run sent again: its command with the inputs it had, for other cards of the same link, asking
// the person what it asked the first time.
class BulkRepeat {
  public:
    using Run = std::function<QList<CardOutcome>(CommandPort& port, BulkPort& person,
                                                 const CommandTargets& cards,
                                                 const RepeatChoices& choices)>;

    // None: the run cannot be sent again.
    BulkRepeat(std::nullptr_t = nullptr) {}
    explicit BulkRepeat(Run run) : run_(std::move(run)) {}

    explicit operator bool() const { return bool(run_); }
    QList<CardOutcome> operator()(CommandPort& port, BulkPort& person, const CommandTargets& cards,
                                  const RepeatChoices& choices = {}) const {
        return run_(port, person, cards, choices);
    }

  private:
    Run run_;
};

// The run of that name with those inputs (CommandRun::name and inputs, as a run made now or the
// site's record keeps them), when it can be sent again: the commands of Commands.h (RepeatOf)
// and the every-card firmware update, font update and unit-board test; null for any other run.
BulkRepeat RepeatOfRun(const QString& name, const QJsonObject& inputs);
