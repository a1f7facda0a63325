/*
 * Words the yes/no question put before a bulk send, with the byte count turned into a readable
 * size and the link named from the targets.
 */
#include "bulk/EveryCardQuestion.h"

#include "transport/CardLink.h"

namespace {
constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;

QString linkPhrase(const CommandTargets& targets) {
    if (targets.link == LinkSerial)
        return QStringLiteral("over the serial line %1").arg(targets.device);
    return QStringLiteral("over Ethernet");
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
                          const QString& then) {
    const qsizetype cards = targets.lines.size();
    const QString whom =
        cards == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(cards);
    // One arg call fills all four places in a single pass, so a "%1" inside a file name stays as
    // it is.
    QString question = QStringLiteral("Send %1 (%2) to %3 %4")
                           .arg(files, SizeText(size), whom, linkPhrase(targets));
    if (!then.isEmpty())
        question += QStringLiteral(" and ") + then;
    return question + u'?';
}
