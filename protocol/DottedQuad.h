#pragma once

#include <QList>
#include <QString>

// Splits an address text such as "192.168.1.99" into its parts and converts each one: an
// optional sign, then decimal digits or hexadecimal digits after "$", "0x" or "x". Blank and
// control characters also end a part; leading and trailing ones are ignored. A dot at the start,
// after another dot or at the end makes an empty part. Throws ConversionError naming the first
// part that is not an integer. An empty text has no parts.
QList<qint64> ParseDottedQuadParts(const QString& text);

// The parts weighted as the bytes of a 32-bit address: part i times 2^(24 - 8i), for the first
// four parts. Fewer parts leave the low bytes 0; a part above 255 carries into the byte before.
qint64 ParseDottedQuad(const QString& text);

// True for four decimal numbers from 0 to 255 joined by dots ("192.168.1.99"), and nothing else:
// no shorthand such as "10.1", no blanks.
bool IsIPv4Address(const QString& text);
