// What the lines of the two target lists must be: the one check that the list editor marks and
// ledcard refuses by.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

enum class ListKind {
    Ip, // the IP list: IPv4 addresses
    Id, // the ID list: card IDs
};

// Why the line is no entry of its list, in words that follow "is" ("not an IPv4 address",
// "not a card ID from 1 to 255", with "(it holds a NUL byte)" or "(it holds bytes that are not
// GBK text)" added when what is wrong cannot be seen); empty when it is one. An entry of the IP
// list is four decimal numbers from 0 to 255 joined by dots, and nothing else (IsIPv4Address);
// one of the ID list is an integer from 1 to 255 as the cards' address rule reads it
// (IntegerFromText: leading blanks, a sign, decimal or "$", "0x", "x" hexadecimal). The words
// are translated in the context "ListLines" when the program has a catalogue for them.
QString ListLineProblem(ListKind kind, const QString& line);

// A line that names the card an earlier line names: the same address, or the same ID however
// it is written ("7", "07", "$07").
struct RepeatedLine {
    qsizetype line;  // its index
    qsizetype first; // the index of the first line that names the card
};

// The lines that repeat an earlier one, in line order; lines that are no entries are compared
// as they are written.
QList<RepeatedLine> RepeatedLines(ListKind kind, const QStringList& lines);
