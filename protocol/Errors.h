#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// A text that should be a number and is not; the message names the offending text.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& text)
        : std::runtime_error(
              QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}
};

// A frame that cannot be built as asked (too long for the transmit buffer, a value out of
// range). Nothing has been written to TxBuffer when it is thrown.
class FrameError : public std::runtime_error {
  public:
    explicit FrameError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
