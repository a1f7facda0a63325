#pragma once

#include <functional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class BulkPort;
class CommandPort;

// A run sent again: its command with the inputs it had, for other cards of the same link, asking
// the person what it asked the first time.
using BulkRepeat = std::function<QList<CardOutcome>(CommandPort& port, BulkPort& person,
                                                    const CommandTargets& cards)>;

// The run of that name with those inputs (CommandRun::name and inputs, as a run made now or the
// site's record keeps them), when it can be sent again: the commands of Commands.h (RepeatOf)
// and the every-card firmware update, font update and unit-board test; null for any other run.
BulkRepeat RepeatOfRun(const QString& name, const QJsonObject& inputs);
