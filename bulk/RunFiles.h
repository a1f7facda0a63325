#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "commands/CommandRun.h"
#include "transport/FileDigest.h"

// A file as a run records what it sends (CommandRun::files): its name, size and SHA-256; size -1
// and no SHA-256 when it could not be read.
RunFile RunFileOf(const QString& name, const std::optional<FileDigest>& digest);

// A digest as a run's inputs keep it ({"size": bytes, "sha256": 64 hex digits}; an empty object
// for none), and back: nothing for a value that is not such an object.
QJsonObject InputsOf(const std::optional<FileDigest>& digest);
std::optional<FileDigest> FileDigestFrom(const QJsonValue& inputs);
