#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands/CommandTargets.h"
#include "tests/support/cardsim_support.h"
#include "transport/CardLink.h"

// The cards of a test: one cardsim, started with the test's cards and faults, recording every
// frame it receives and rebuilding every file it is sent, in a folder of its own (simDir), where
// its serial cards answer on a pseudo-terminal (line). A fixture derives from it beside its test
// class; each test case starts its cards on addresses of its own.
class SimulatedCards {
  protected:
    // Starts cardsim with these cards and faults.
    ::testing::AssertionResult startCards(const QStringList& arguments);
    // Serial cards with these IDs ("3,9") on the pseudo-terminal, with more cardsim arguments.
    ::testing::AssertionResult startSerialCards(const QString& ids, const QStringList& more = {});

    // The pseudo-terminal the serial cards answer on.
    QString line() const { return simDir.filePath("ttyLed"); }
    // The cards as a command's targets: the IP list over TCP, or the ID list (the active list
    // and the firmware's ID list alike) over the serial line at 9600 baud.
    static CommandTargets tcp(const QStringList& hosts);
    CommandTargets serial(const QStringList& ids) const;
    // One card's link.
    static CardLink tcpLink(const QString& host);
    CardLink serialLink(int baud = 9600) const;

    // Where the frames are recorded, and the frames the cards received, in order.
    QString record() const { return simDir.filePath("record.jsonl"); }
    QList<QJsonObject> frames() const;
    // A file the cards rebuilt from what they were sent, e.g. received("127.46.0.1-font4.bin").
    QByteArray received(const QString& name) const;

    QTemporaryDir simDir;
    Cardsim sim;
};
