/*
 * Reads integers from text without ever overflowing. ParseInteger takes sign, prefix and digits in
 * that order and reports failure as an empty optional; IntegerFromText adds the skipping of
 * leading blanks and the 32-bit range, and turns failure into an exception.
 */
#include "protocol/IntegerText.h"

#include <cstdint>
#include <limits>

#include "protocol/Errors.h"

namespace {

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    // A letter digit is refused in base 10, since 'a' is 10 there; -1 passes through unchanged.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint64> ParseInteger(QStringView text) {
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
    // A sign or prefix with no digit after it is no number, and neither is an empty text.
    if (i == text.size())
        return std::nullopt;
    // The magnitude may reach 2^63 for a negative value, 2^63 - 1 otherwise.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        // Tested before multiplying, so the magnitude never exceeds the limit. For a positive
        // decimal at 922337203685477580, a next digit 7 is accepted and 8 is refused.
        if (digit < 0 || magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    // Negating while unsigned also covers a magnitude of 2^63, which becomes the smallest qint64.
    return static_cast<qint64>(negative ? 0 - magnitude : magnitude);
}

int IntegerFromText(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    // Blanks after the number are not skipped, so "12 " throws.
    const std::optional<qint64> value = ParseInteger(QStringView(text).mid(start));
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        throw ConversionError(text);
    return static_cast<int>(*value);
}
