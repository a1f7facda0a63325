#pragma once

#include <QString>
#include <QStringList>

#include "commands/CommandTargets.h"

// What the site's record says the cards of a list run now, for the question before a firmware
// image goes to them: versions[i] is the version the card of the list's line i last reported
// ("ver:3.0A" or "3.0A"), empty where none is known (lines past the end are not known either);
// expected is the version the image is to bring (RolloutOptions::expectVersion), whose cards
// "already run" it. The front end reads them from the site's journal.
struct VersionsNow {
    QStringList versions = {};
    QString expected = {};
};

// The question asked before a file goes to every card of a list, naming the files, their size,
// the number of cards and the link, and what follows on each card:
// "Send app_v2.bin (64 KiB) to 20 cards over Ethernet and start it on each?"
// files: the names as the question shows them; size: their bytes together; then: what follows,
// e.g. "start it on each", or empty. When now knows what any of the cards runs, the question
// names that first, the versions most cards run first (at most three, the rest counted
// together), then the cards already on the expected version, then those that reported none:
// "18 cards run 3.0A, 2 already run 3.2C; send app_v32C.bin (64 KiB) to 20 cards over Ethernet?"
QString EveryCardQuestion(const QString& files, qint64 size, const CommandTargets& targets,
                          const QString& then = {}, const VersionsNow& now = {});

// A size as the questions show it: "512 bytes", "64 KiB", "1.5 MiB".
QString SizeText(qint64 bytes);
