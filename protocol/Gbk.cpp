#include "protocol/Gbk.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

QByteArray encodeGbk(QStringView text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // toUcs4 turns each lone surrogate into U+FFFD, which GBK has no form for. The converter
    // writes "?" for most characters it cannot map but nothing at all for invisible format
    // characters, so each character is converted on its own and an empty result becomes "?".
    for (const char32_t character : text.toUcs4()) {
        const QByteArray converted = encoder.encode(QStringView(QChar::fromUcs4(character)));
        bytes += converted.isEmpty() ? QByteArray("?") : converted;
    }
    return bytes;
}

QString CharactersNotInGbk(QStringView text) {
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        if (decodeGbk(encodeGbk(one)) != one && !missing.contains(one))
            missing += one;
    }
    return missing;
}

QString decodeGbk(QByteArrayView bytes) {
    // A lead byte at the very end would wait for a second byte that never comes, and vanish: a
    // line feed after the text makes it come out as U+FFFD, as every other byte that is no GBK
    // text does. The line feed itself is taken off again.
    QStringDecoder decoder("GBK");
    QString text = decoder.decode(bytes.toByteArray() + '\n');
    text.chop(1);
    return text;
}
