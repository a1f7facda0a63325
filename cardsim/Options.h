#pragma once

#include <map>
#include <optional>

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include "cardsim/FaultPolicy.h"
#include "cardsim/FirmwareRestart.h"
#include "cardsim/Reply.h"

// Everything the command line asks for.
struct Options {
    QList<QHostAddress> cards;
    // Null unless the cards also hear broadcasts to this address.
    QHostAddress broadcast;
    QString serialLink;
    QList<int> serialIds;
    FirmwareVersion version;
    // How the cards restart into new firmware (--restart-ms, --version-after).
    RestartPlan restart;
    // Keyed by card name: "127.0.0.2" or "serial:3".
    std::map<QString, FaultPolicy> faults;
    QString recordFile;
    QString downloadsFolder;
    bool exitOnStdinEof = false;
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    QString error;
};

// Parses the arguments (without the program name).
ParsedOptions parseOptions(const QStringList& arguments);

QString usageText();

// The name a serial card goes by in records and fault orders.
inline QString serialCardName(int id) {
    return QStringLiteral("serial:%1").arg(id);
}
