/*
 * Turns the state of a watch and its latest round into metrics in the Prometheus text format, and
 * a site's name into the name of the file for them. Each Family appends to one shared buffer, its
 * header when constructed and its samples as they are added, so the order of the statements is the
 * order of the output. A family's samples must therefore all be added before the next Family is
 * constructed.
 */
#include "cli/WatchTextfile.h"

#include <QStringList>

#include "transport/VersionText.h"

namespace {

// A label as name="value".
using Label = std::pair<const char*, QString>;

// One metric: its # HELP and # TYPE lines, then its samples.
class Family {
  public:
    // The header is written even if no sample follows. The buffer and the name are kept by
    // reference and pointer, so both must outlive the Family.
    Family(QByteArray& text, const char* name, const char* help) : text_(text), name_(name) {
        text_ += QByteArray("# HELP ") + name + ' ' + help + '\n';
        text_ += QByteArray("# TYPE ") + name + " gauge\n";
    }

    void sample(const QList<Label>& labels, const QString& value) {
        QStringList pairs;
        for (const auto& [label, labelValue] : labels)
            pairs << QStringLiteral("%1=\"%2\"").arg(QLatin1String(label), LabelValue(labelValue));
        // One arg call fills all three places in a single pass, so a "%3" inside a label value
        // stays as it is.
        text_ += QStringLiteral("%1{%2} %3\n")
                     .arg(QLatin1String(name_), pairs.join(u','), value)
                     .toUtf8();
    }

  private:
    QByteArray& text_;
    const char* name_;
};

// Fixed notation with a decimal point whatever the locale: 0.0123 becomes "0.012300".
QString seconds(double value) {
    return QString::number(value, 'f', 6);
}

QString count(qint64 value) {
    return QString::number(value);
}

} // namespace

QByteArray WatchTextfileText(const WatchMetrics& metrics) {
    const Label site{"site", metrics.site};
    QByteArray text;
    Family up(text, "ledcard_card_up",
              "Whether the card answered the last version query the watch asked of it (1) or "
              "not (0).");
    for (const CardWatch::CardState& card : metrics.watch.cards()) {
        // A card not yet seen gets no sample at all, rather than a 0 that would report it as down.
        if (card.seen)
            up.sample({site, {"card", card.card}, {"link", card.link}},
                      card.answering ? QStringLiteral("1") : QStringLiteral("0"));
    }
    Family reply(text, "ledcard_card_reply_seconds",
                 "How long the card took to answer the last version query, from the frame sent "
                 "to its reply; only for cards that answered it.");
    for (const CardWatch::CardState& card : metrics.watch.cards()) {
        // A time is written only while the card answers, even if one is still set; the second test
        // also guards the dereference.
        if (card.answering && card.replySeconds)
            reply.sample({site, {"card", card.card}, {"link", card.link}},
                         seconds(*card.replySeconds));
    }
    Family firmware(text, "ledcard_card_firmware_info",
                    "The firmware version the card reported last, in the label version "
                    "(always 1).");
    for (const CardWatch::CardState& card : metrics.watch.cards()) {
        // Doesn't depend on answering: a card that has gone silent keeps its line as long as its
        // version is known.
        if (!card.version.isEmpty())
            firmware.sample({site, {"card", card.card}, {"version", BareVersion(card.version)}},
                            QStringLiteral("1"));
    }
    Family cards(text, "ledcard_cards",
                 "The site's cards that answered the last version query asked of them, and "
                 "those that did not.");
    cards.sample({site, {"state", QStringLiteral("answering")}}, count(metrics.watch.answering()));
    cards.sample({site, {"state", QStringLiteral("not_answering")}},
                 count(metrics.watch.notAnswering()));
    Family duration(text, "ledcard_watch_round_duration_seconds",
                    "How long the watch's last round took.");
    duration.sample({site}, seconds(metrics.round.seconds));
    Family interval(text, "ledcard_watch_interval_seconds",
                    "The time the watch leaves from the start of one round to the start of the "
                    "next (--every).");
    // Up to 12 significant digits without trailing zeros: 60 gives "60" and 0.01 gives "0.01".
    interval.sample({site}, QString::number(metrics.intervalSeconds, 'g', 12));
    Family last(text, "ledcard_watch_last_round_timestamp_seconds",
                "When the watch's last round ended, in seconds since 1970-01-01 00:00 UTC.");
    // Dividing as a double keeps the milliseconds: 1500 ms becomes "1.500".
    last.sample({site},
                QString::number(double(metrics.round.endedAt.toMSecsSinceEpoch()) / 1000, 'f', 3));
    return text;
}

// Escapes the three characters that would end or break a quoted label value. A single pass over
// the input means that the backslashes it adds are not escaped again.
QString LabelValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'"')
            escaped += QLatin1String("\\\"");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString TextfileName(const QString& site) {
    QString safe;
    // Goes by whole code points, so a character outside the basic plane is not split into its
    // surrogates.
    for (const char32_t c : site.toUcs4()) {
        const bool kept = QChar::isLetterOrNumber(c) || c == U'-' || c == U'_' || c == U'.';
        const QString character = kept ? QString::fromUcs4(&c, 1) : QStringLiteral("_");
        // The limit counts UTF-8 bytes, not characters, and the name ends before the first
        // character that would exceed it, never inside one.
        if ((safe + character).toUtf8().size() > MaxSiteNameBytes)
            break;
        safe += character;
    }
    // One byte replaces one byte, so the limit still holds: ".a/b" ends up as "ledcard-_a_b.prom".
    if (safe.startsWith(u'.'))
        safe[0] = u'_';
    return QStringLiteral("ledcard-%1.prom").arg(safe);
}
