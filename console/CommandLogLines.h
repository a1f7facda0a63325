// The session log's lines about the commands themselves, between the card lines of the log pane:
// each starts with CommandLineMark, which no card line starts with.
#pragma once

#include <QList>
#include <QString>

#include "commands/CardResults.h"
#include "commands/CommandRun.h"

inline const QString CommandLineMark = QStringLiteral("[command] ");

// "[command] Message started: TCP, 3 cards, from the main window". where says where it was
// started: "the main window", "the dialog Firmware", "the test cycle".
QString CommandStartLine(const CommandRun& run, const QString& where);

// "[command] Message: done in 0.4 s; 2 did not; not answered: 127.0.0.5 no-reply, 127.0.0.6
// no-connection": the status line's text, then the cards that did not answer with their reasons
// (FailureName), at most MaxNamedCards of them and how many more.
QString CommandEndLine(const QString& statusText, const QList<CardResult>& cards);

inline constexpr int MaxNamedCards = 10;
