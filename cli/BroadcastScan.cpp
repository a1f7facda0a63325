/*
 * Finds cards with one broadcast, prints those that answered and turns the result into an exit
 * status. Both checks on the command line come before ScanNetwork, so a refused one never starts a
 * scan. The answers are gathered in a list first and printed afterwards.
 */
#include "cli/BroadcastScan.h"

#include "cli/Arguments.h"
#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "cli/CliTargets.h"
#include "cli/TerminalPort.h"
#include "commands/NetworkSetup.h"

int RunBroadcastScan(TerminalPort& port, const Arguments& arguments) {
    for (const QString& option : TargetOptionNames()) {
        if (arguments.has(option))
            throw UsageError(QStringLiteral("scan --broadcast finds the cards itself: it takes "
                                            "no --%1")
                                 .arg(option));
    }
    // single() refuses a repeated --broadcast, so one run scans one address.
    const QString address = arguments.single(QStringLiteral("broadcast"));
    if (!IsIPv4Address(address))
        throw UsageError(
            QStringLiteral("the broadcast address \"%1\" is not an IPv4 address").arg(address));
    const QList<CardOutcome> cards = ScanNetwork(port, address);
    for (const CardOutcome& card : cards)
        port.printFoundCard(card);
    // Nothing on stdout alone would not tell a script why the status is 1.
    if (cards.isEmpty())
        port.appendLog(QStringLiteral("No card answered the scan of %1").arg(address));
    return cards.isEmpty() ? 1 : 0;
}
