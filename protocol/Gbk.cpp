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

QString decodeGbk(QByteArrayView bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}
