#pragma once

#include <functional>

#include <QByteArray>

#include "cardsim/Card.h"

class QObject;

// Sends a reply answer through write, honouring its delay and split: after delayMs the first
// SplitHead bytes (or all of them), the rest splitMs later. Pending steps are dropped when
// context is destroyed (for example a closed connection).
void deliverReply(QObject* context, const Answer& answer,
                  std::function<void(const QByteArray&)> write);

inline constexpr int SplitHead = 10;
