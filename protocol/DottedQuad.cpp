/*
 * Turns dotted address texts into numbers in two steps: ParseDottedQuadParts cuts the text and
 * converts each part, and ParseDottedQuad weights the results into one value. IsIPv4Address is a
 * separate, stricter check by pattern that uses neither.
 */
#include "protocol/DottedQuad.h"

#include <cstdint>
#include <optional>

#include <QRegularExpression>

#include "protocol/Errors.h"
#include "protocol/IntegerText.h"

QList<qint64> ParseDottedQuadParts(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    QStringList parts;
    qsizetype i = begin;
    while (i < end) {
        const qsizetype start = i;
        while (i < end && text[i] != u'.' && !IsBlank(text[i]))
            ++i;
        // The part is empty when the scan stops at once on a dot, as in "1..2"; ParseInteger then
        // rejects it below.
        parts.append(text.mid(start, i - start));
        // Blanks before a dot belong to the same separator, so "1 .2" and "1 2" both give two
        // parts.
        while (i < end && IsBlank(text[i]))
            ++i;
        if (i < end && text[i] == u'.') {
            ++i;
            if (i == end)
                parts.append(QString()); // a final dot ends an empty part
            while (i < end && IsBlank(text[i]))
                ++i;
        }
    }

    QList<qint64> values;
    for (const QString& part : parts) {
        const std::optional<qint64> value = ParseInteger(part);
        if (!value)
            throw ConversionError(part);
        values.append(*value);
    }
    return values;
}

qint64 ParseDottedQuad(const QString& text) {
    const QList<qint64> parts = ParseDottedQuadParts(text);
    // Unsigned arithmetic: a huge part wraps instead of overflowing.
    std::uint64_t sum = 0;
    // The shifts are 24, 16, 8 and 0. "1.256" gives 2^24 + 256 * 2^16, the same value as "2.0".
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        sum += static_cast<std::uint64_t>(parts[i]) << (24 - 8 * i);
    return static_cast<qint64>(sum);
}

bool IsIPv4Address(const QString& text) {
    // Anchored at the very end of the text: "$" alone would let a final line break through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}"
                       "(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)")));
    return form.match(text).hasMatch();
}
