/*
 * Starts one cardsim for a test and describes its cards as command targets or single links; what
 * the cards received is read back from the files cardsim writes into simDir.
 */
#include "tests/support/SimulatedCards.h"

#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"

::testing::AssertionResult SimulatedCards::startCards(const QStringList& arguments) {
    // These paths must match record() and the "out/" folder in received(), or the tests would look
    // in the wrong place.
    return sim.start(arguments +
                     QStringList{"--record", record(), "--downloads", simDir.filePath("out")});
}

::testing::AssertionResult SimulatedCards::startSerialCards(const QString& ids,
                                                            const QStringList& more) {
    return startCards(QStringList{"--serial-link", line(), "--serial-ids", ids} + more);
}

CommandTargets SimulatedCards::tcp(const QStringList& hosts) {
    return {.link = LinkType::Tcp, .lines = hosts};
}

CommandTargets SimulatedCards::serial(const QStringList& ids) const {
    // The same IDs fill both lists, so a command finds the same cards whichever one it uses.
    return {.link = LinkType::Serial, .lines = ids, .idLines = ids, .device = line(), .baud = 9600};
}

CardLink SimulatedCards::tcpLink(const QString& host) {
    return {.type = LinkType::Tcp, .host = host};
}

CardLink SimulatedCards::serialLink(int baud) const {
    return {.type = LinkType::Serial, .device = line(), .baud = baud};
}

QList<QJsonObject> SimulatedCards::frames() const {
    return RecordedFrames(record());
}

QByteArray SimulatedCards::received(const QString& name) const {
    return ReadFileBytes(simDir.filePath("out/" + name));
}
