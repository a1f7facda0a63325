#include "protocol/DottedQuad.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "protocol/Errors.h"

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

// An optional sign, then decimal digits, or hexadecimal digits after "$", "0x" or "x".
std::optional<qint64> toInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        i += 1;
    }
    if (i == text.size())
        return std::nullopt;
    // The magnitude may reach 2^63 for a negative value, 2^63 - 1 otherwise.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0 || magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    return static_cast<qint64>(negative ? 0 - magnitude : magnitude);
}

} // namespace

QList<qint64> ParseDottedQuadParts(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    QStringList parts;
    qsizetype i = begin;
    while (i < end) {
        const qsizetype start = i;
        while (i < end && text[i] != u'.' && !isBlank(text[i]))
            ++i;
        parts.append(text.mid(start, i - start));
        while (i < end && isBlank(text[i]))
            ++i;
        if (i < end && text[i] == u'.') {
            ++i;
            if (i == end)
                parts.append(QString()); // a final dot ends an empty part
            while (i < end && isBlank(text[i]))
                ++i;
        }
    }

    QList<qint64> values;
    for (const QString& part : parts) {
        const std::optional<qint64> value = toInteger(part);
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
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        sum += static_cast<std::uint64_t>(parts[i]) << (24 - 8 * i);
    return static_cast<qint64>(sum);
}
