#pragma once

#include <QJsonObject>
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>

#include "ConsoleFixture.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/transport_support.h"

// The window over Ethernet with cardsim cards on the given hosts, served one after the other
// (FanOutParallel 1), so that a stop has cards left to spare; the frames they received are read
// from the simulator's record.
class ConsoleCardsFixture : public ConsoleFixture, protected SimulatedCards {
  protected:
    WindowPage& openWithCards(const QStringList& hosts, const QStringList& faults = {}) {
        QStringList arguments;
        for (const QString& host : hosts)
            arguments << "--card" << host;
        for (const QString& fault : faults)
            arguments << "--fault" << fault;
        EXPECT_TRUE(startCards(arguments));
        writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=1\r\nFanOutParallel=1\r\n");
        WindowPage& f = openForm();
        f.lbIPList()->clear();
        f.lbIPList()->addItems(hosts);
        return f;
    }
};
