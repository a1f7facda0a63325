#pragma once

#include <QByteArray>
#include <QString>

#include "commands/CardWatch.h"

// The metrics of a watched site in the Prometheus text format, for the node exporter's textfile
// collector. Every sample carries the site's label, so that the files of several sites can lie
// in one folder.

// What the file says about a site after a round.
struct WatchMetrics {
    QString site;
    double intervalSeconds = 0; // --every
    const CardWatch& watch;     // every card's last known state
    const WatchRound& round;    // the round just taken
};

// The file's text, each metric with its # HELP and # TYPE lines, all of them gauges:
//   ledcard_card_up{site,card,link}               1 answering, 0 not (cards some round reached)
//   ledcard_card_reply_seconds{site,card,link}    the version query's reply time (answering)
//   ledcard_card_firmware_info{site,card,version} 1, the version a card reported last
//   ledcard_cards{site,state}                     the cards "answering" and "not_answering"
//   ledcard_watch_round_duration_seconds{site}    how long the round took
//   ledcard_watch_last_round_timestamp_seconds{site} when it ended, seconds since 1970 (UTC)
//   ledcard_watch_interval_seconds{site}          the time from one round's start to the next's
QByteArray WatchTextfileText(const WatchMetrics& metrics);

// A label value as the text format writes it between its double quotes: a backslash, a double
// quote and a line feed escaped as \\, \" and \n.
QString LabelValue(const QString& value);

// The name of a site's file: "ledcard-" + the site + ".prom", where the site keeps its letters
// and digits (of any script), '-', '_' and '.', every other character (a slash, a space, a
// quote, a control character) becomes '_', a leading '.' becomes '_' so the file is never
// hidden, and it is cut to at most MaxSiteNameBytes bytes of UTF-8 (whole characters).
QString TextfileName(const QString& site);
inline constexpr int MaxSiteNameBytes = 200;
