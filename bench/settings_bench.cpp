// Reads settings files holding 2,000 and 20,000 "Com<n>" keys and compares the time per key:
// reading stays linear in the size of the file (goal: the larger file at most twice as long
// per key).

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "settings/Settings.h"

namespace {
constexpr int Rounds = 5;

// Ports run from 1 to count without gaps or repeats, so a complete read yields exactly count
// devices; count 2 gives Com1=/dev/ttyUSB1 and Com2=/dev/ttyUSB2.
QByteArray settingsWithComKeys(int count) {
    QByteArray content = "[COMUNICATION]\r\nComType=2\r\n";
    for (int port = 1; port <= count; ++port)
        content +=
            "Com" + QByteArray::number(port) + "=/dev/ttyUSB" + QByteArray::number(port) + "\r\n";
    return content;
}

// The best of several reads, in nanoseconds per key.
double nanosecondsPerKey(const QString& path, int keys) {
    // Starts at the largest value so that the first round always replaces it; the minimum then
    // discards rounds slowed by other work on the machine.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<SettingsRecord> read = ReadSettingsFile(path);
        // The time is taken before the result is checked, so the check costs the figure nothing.
        best = std::min(best, timer.nsecsElapsed());
        // A failed or incomplete read gives -1, so that a parse that stopped early cannot pass for
        // a fast one.
        if (!read || int(read->ComDevices.size()) != keys)
            return -1;
    }
    return double(best) / keys;
}
} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "Reads settings files holding 2,000 and 20,000 \"Com<n>\" keys and compares the time per\n"
        "key (goal: the larger file at most twice as long per key).\n");
    QTemporaryDir dir;
    // With ten times the keys, linear reading keeps the ratio near 1, while quadratic reading
    // would push it towards 10.
    const int small = 2000;
    const int large = 20000;
    const QString smallFile = dir.filePath("small.ini");
    const QString largeFile = dir.filePath("large.ini");
    if (!WriteTestFile(smallFile, settingsWithComKeys(small)) ||
        !WriteTestFile(largeFile, settingsWithComKeys(large)))
        return 1;
    const double perKeySmall = nanosecondsPerKey(smallFile, small);
    const double perKeyLarge = nanosecondsPerKey(largeFile, large);
    // Catches the -1 of a bad read, and a zero that would spoil the division below.
    if (perKeySmall <= 0 || perKeyLarge <= 0)
        return 1;
    std::printf("settings file read, best of %d (goal: %d keys at most twice as long per key as "
                "%d)\n",
                Rounds, large, small);
    std::printf("  %6d Com keys  %8.0f ns per key\n", small, perKeySmall);
    std::printf("  %6d Com keys  %8.0f ns per key   ratio %.2f\n", large, perKeyLarge,
                perKeyLarge / perKeySmall);
    return 0;
}
