// The rules for the lines of the two target lists, as one table: the list editor marks each line
// by it and ledcard refuses by it. Each row is one line of a list, in order.
#pragma once

#include <QList>

#include "settings/ListLines.h"

struct ListLineCase {
    const char* line;
    const char* problem; // what is wrong with it, as ListLineProblem says it; "" for an entry
    int repeats = -1;    // the row it names the same card as, for an entry named twice
};

inline const QList<ListLineCase> IpListLineCases = {
    {"127.0.0.2", ""},
    {"127.0.0.3", ""},
    {"foo", "not an IPv4 address"},
    {"127.0.0", "not an IPv4 address"},
    {" 127.0.0.4", "not an IPv4 address"},
    {"127.0.0.5 ", "not an IPv4 address"},
    {"127.0.0.256", "not an IPv4 address"},
    {"127.0.0.02", "not an IPv4 address"},
    {"card-7.example", "not an IPv4 address"},
    {"127.0.0.2", "", 0},
};

inline const QList<ListLineCase> IdListLineCases = {
    {"1", ""},
    {" 7", ""},
    {"$0A", ""},
    {"255", ""},
    {"0", "not a card ID from 1 to 255"},
    {"256", "not a card ID from 1 to 255"},
    {"x", "not a card ID from 1 to 255"},
    {"7 ", "not a card ID from 1 to 255"},
    {"-3", "not a card ID from 1 to 255"},
    {"0x07", "", 1},
};

inline const QList<ListLineCase>& ListLineCasesOf(ListKind kind) {
    return kind == ListKind::Ip ? IpListLineCases : IdListLineCases;
}
