#pragma once

#include <QString>
#include <QStringList>

#include "commands/CommandTargets.h"

// The question asked before a file goes to every card of a list, naming the files, their size,
// the number of cards and the link, and what follows on each card:
// "Send app_v2.bin (64 KiB) to 20 cards over Ethernet and start it on each?"
// files: the names as the question shows them; size: their bytes together; then: what follows,
// e.g. "start it on each", or empty.
QString EveryCardQuestion(const QString& files, qint64 size, const CommandTargets& targets,
                          const QString& then = {});

// A size as the questions show it: "512 bytes", "64 KiB", "1.5 MiB".
QString SizeText(qint64 bytes);
