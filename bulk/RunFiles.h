#pragma once

#include <QString>

#include "commands/CommandRun.h"

// The SHA-256 of the file's content in lower-case hex; empty when it cannot be read.
QString FileSha256(const QString& path);

// The file at path as a run records what it sends (CommandRun::files): name, its size now and its
// SHA-256 (size -1 and no digest when it cannot be read).
RunFile RunFileOf(const QString& path, const QString& name);
