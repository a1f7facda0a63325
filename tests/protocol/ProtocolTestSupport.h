#pragma once

#include <algorithm>

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "protocol/Frame.h"
#include "tests/support/TestFiles.h"

// Bytes written as hexadecimal pairs; blanks between them are ignored.
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The first length bytes of TxBuffer.
inline QByteArray Sent(int length) {
    return QByteArray(reinterpret_cast<const char*>(TxBuffer.data()), length);
}

// Runs each test in its own empty working folder, so dump files of parallel tests never meet,
// and starts from a TxBuffer filled with a marker byte so untouched bytes are visible.
class ProtocolTest : public ::testing::Test {
  protected:
    static constexpr std::uint8_t Marker = 0xEE;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(workingDir.entered());
        TxBuffer.fill(Marker);
    }

    static bool TxBufferUntouched() {
        return std::all_of(TxBuffer.begin(), TxBuffer.end(),
                           [](std::uint8_t b) { return b == Marker; });
    }

    QTemporaryDir dir;
    ScopedWorkingDir workingDir{dir.path()};
};
