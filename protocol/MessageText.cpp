/*
 * Prepares texts for the message frames: both byte builders first run PrepareText, then encode as
 * UTF-16LE for display or GBK for speech.
 */
#include "protocol/MessageText.h"

#include "protocol/Gbk.h"

QString WithCrLfLineEnds(QString text) {
    // Pairs are reduced first; otherwise the CR and the LF of one pair would each become a line
    // end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString PrepareText(const QString& text) {
    QString prepared = text;
    prepared.remove(QStringLiteral("\r\n"));
    prepared.remove(u'\t');
    return prepared;
}

QByteArray DisplayTextBytes(const QString& text) {
    const QString prepared = PrepareText(text);
    QByteArray bytes;
    bytes.reserve(prepared.size() * 2);
    // A QChar is one UTF-16 unit, so a character beyond U+FFFF takes four bytes.
    for (const QChar c : prepared) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray AnnouncementBytes(int volume, int speakerCode, int rate, const QString& text) {
    // The text is appended after the arg calls, so a "%1" inside it stays as written.
    const QString spoken =
        QStringLiteral("[v%1][m%2][s%3]").arg(volume).arg(speakerCode).arg(rate) +
        PrepareText(text);
    return encodeGbk(spoken);
}
