#pragma once

#include <QJsonObject>

#include "protocol/MessageFrames.h"

// The messages as a run's inputs (CommandRun::inputs) keep them, and back. Reading back takes
// what is there: a key that is missing or of another type gives the value a default message has,
// so a record written by another version still reads; the frame builders check what they build.

QJsonObject InputsOf(const NormalMessage& message);
NormalMessage NormalMessageFrom(const QJsonObject& inputs);

QJsonObject InputsOf(const TempMessage& message);
TempMessage TempMessageFrom(const QJsonObject& inputs);

QJsonObject InputsOf(const CustomMessage& message);
CustomMessage CustomMessageFrom(const QJsonObject& inputs);
