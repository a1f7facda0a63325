#include "bulk/EveryCardQuestion.h"

#include <algorithm>

#include <QHash>

#include "bulk/FirmwareCheck.h"
#include "transport/CardLink.h"
#include "transport/VersionText.h"

namespace {
constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
// The versions the question names one by one; the cards on the others are counted together.
constexpr int NamedVersions = 3;

QString linkPhrase(const CommandTargets& targets) {
    if (targets.link == LinkType::Serial)
        return QStringLiteral("over the serial line %1").arg(targets.device);
    return QStringLiteral("over Ethernet");
}

// "1 card", "20 cards": the first part of the question counts cards, the parts after it just
// the number.
QString cardsOf(qsizetype cards, bool first) {
    if (!first)
        return QString::number(cards);
    return cards == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(cards);
}

QString verb(qsizetype cards, const char* one, const char* many) {
    return QString::fromLatin1(cards == 1 ? one : many);
}

// What the cards run, as the question names it first: "18 cards run 3.0A, 2 already run 3.2C";
// empty when no card's version is known.
QString whatTheyRun(const QStringList& lines, const VersionsNow& now) {
    const QString expected = ExpectedVersion(now.expected).value_or(QString());
    QStringList order;
    QHash<QString, qsizetype> cards;
    qsizetype unknown = 0;
    qsizetype already = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString version = BareVersion(now.versions.value(i).trimmed());
        if (version.isEmpty()) {
            ++unknown;
        } else if (!expected.isEmpty() && version == expected) {
            ++already;
        } else {
            if (!cards.contains(version))
                order.append(version);
            ++cards[version];
        }
    }
    if (unknown == lines.size())
        return {};
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString& a, const QString& b) { return cards[a] > cards[b]; });
    QStringList parts;
    for (qsizetype i = 0; i < std::min<qsizetype>(order.size(), NamedVersions); ++i)
        parts.append(QStringLiteral("%1 %2 %3")
                         .arg(cardsOf(cards[order[i]], parts.isEmpty()))
                         .arg(verb(cards[order[i]], "runs", "run"), order[i]));
    qsizetype others = 0;
    for (qsizetype i = NamedVersions; i < order.size(); ++i)
        others += cards[order[i]];
    if (others > 0)
        parts.append(QStringLiteral("%1 %2 other versions")
                         .arg(cardsOf(others, false), verb(others, "runs", "run")));
    if (already > 0)
        parts.append(QStringLiteral("%1 already %2 %3")
                         .arg(cardsOf(already, parts.isEmpty()))
                         .arg(verb(already, "runs", "run"), expected));
    if (unknown > 0)
        parts.append(QStringLiteral("%1 %2 not reported a version")
                         .arg(cardsOf(unknown, false), verb(unknown, "has", "have")));
    return parts.join(QStringLiteral(", "));
}
} // namespace

QString SizeText(qint64 bytes) {
    if (bytes < KiB)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < MiB)
        return QStringLiteral("%1 KiB").arg(QString::number(double(bytes) / KiB, 'g', 3));
    // Three significant digits with trailing zeros dropped: 1572864 bytes / 1048576 gives "1.5
    // MiB".
    return QStringLiteral("%1 MiB").arg(QString::number(double(bytes) / MiB, 'g', 3));
}

QString EveryCardQuestion(const QString& files, qint64 size, const CommandTargets& targets,
                          const QString& then, const VersionsNow& now) {
    const QString send =
        QStringLiteral("%1 (%2) to %3 %4")
            .arg(files, SizeText(size), cardsOf(targets.lines.size(), true), linkPhrase(targets));
    // Named with what the cards run, the question is about the cards; what follows is the
    // update's own.
    if (const QString running = whatTheyRun(targets.lines, now); !running.isEmpty())
        return running + QStringLiteral("; send ") + send + u'?';
    QString question = QStringLiteral("Send ") + send;
    if (!then.isEmpty())
        question += QStringLiteral(" and ") + then;
    return question + u'?';
}
