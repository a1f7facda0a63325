#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "journal/SiteJournal.h"

// The runs and watches a SiteJournal holds until their rows are written: the row itself, its
// end, or both.

struct SiteJournal::PendingRun {
    QString command;
    QString link;
    LinkType linkType = LinkType::Tcp;
    QString origin;
    QByteArray inputs;
    QByteArray files;
    int cards = 0;
    qint64 repeats = 0;
    QDateTime startedAt;
    qint64 id = 0; // once its row is written
    bool ended = false;
    QDateTime endedAt = {};
    QString outcome = {};
};

struct SiteJournal::PendingWatch {
    QString site;
    QString link;
    LinkType linkType = LinkType::Tcp;
    QString origin;
    int cards = 0;
    qint64 everyMs = 0;
    QDateTime startedAt;
    qint64 id = 0; // once its row is written
    bool ended = false;
    QDateTime endedAt = {};
    int rounds = 0;
    QString outcome = {};
};
