#pragma once

#include <optional>

#include <QString>

// An optional sign, then decimal digits, or hexadecimal digits after "$", "0x" or "x", and
// nothing else. Nothing when the text has another form or its value does not fit 64 bits.
std::optional<qint64> ParseInteger(QStringView text);

// A whole text read as a 32-bit integer, as the lists and number boxes are read: leading blanks
// and control characters are skipped, then ParseInteger's form follows to the end of the text.
// Throws ConversionError quoting the text when it is not such an integer or does not fit.
int IntegerFromText(const QString& text);

// Blank and control characters, which separate and surround numbers in a text.
inline bool IsBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}
