#pragma once

#include <cstdint>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Helpers shared by the transport tests, on top of the simulator helpers (start cardsim, build
// frames independently of the product's builders, test data).
#include "tests/support/cardsim_support.h"

// A clock frame (24 + 7 bytes) for the given card address and FrameIndex.
QByteArray ClockFrame(std::uint8_t address, std::uint16_t index = 0);

// Places a frame in TxBuffer and returns its length, as a frame builder would.
int LoadFrame(const QByteArray& frame);

// The frames cardsim recorded, one object per line of its --record file.
QList<QJsonObject> RecordedFrames(const QString& recordPath);

// A UDP socket bound to host:port (port 0: any), with SO_REUSEADDR so that several test cards
// can listen on one broadcast address; -1 when it cannot be bound.
int BoundUdpSocket(const char* host, std::uint16_t port);
