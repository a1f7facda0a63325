#pragma once

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "protocol/Frame.h"

// Bytes written as hexadecimal pairs; blanks between them are ignored.
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The first length bytes of TxBuffer.
inline QByteArray Sent(int length) {
    return QByteArray(reinterpret_cast<const char*>(TxBuffer.data()), length);
}

inline QByteArray ReadWholeFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs each test in its own empty working folder, so dump files of parallel tests never meet,
// and starts from a TxBuffer filled with a marker byte so untouched bytes are visible.
class ProtocolTest : public ::testing::Test {
  protected:
    static constexpr std::uint8_t Marker = 0xEE;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        TxBuffer.fill(Marker);
    }
    void TearDown() override { QDir::setCurrent(previous); }

    static bool TxBufferUntouched() {
        return std::all_of(TxBuffer.begin(), TxBuffer.end(),
                           [](std::uint8_t b) { return b == Marker; });
    }

    QTemporaryDir dir;
    QString previous;
};
