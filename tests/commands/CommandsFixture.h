#pragma once

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands/CommandTargets.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/transport_support.h"
#include "transport/Limits.h"

// Commands against cardsim cards (SimulatedCards): TCP cards on their own 127.44.x.y addresses,
// serial cards on a pseudo-terminal the targets name as their device. Everything a command needs
// travels in its targets; no settings are read.
class CommandsTest : public ::testing::Test, protected SimulatedCards {
  protected:
    // The card each recorded frame went to and its Address byte, e.g. "127.44.0.2/1".
    QStringList destinations() const {
        QStringList result;
        for (const QJsonObject& frame : frames())
            result << frame["card"].toString() + "/" + QString::number(frame["address"].toInt());
        return result;
    }

    FakeWindow window;
};

// A log line made of the entry, "-" and the time.
inline bool IsEntryAndTime(const QString& line, const QString& entry) {
    static const QRegularExpression time(
        QStringLiteral("^-\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(entry) && time.match(line.mid(entry.size())).hasMatch();
}
