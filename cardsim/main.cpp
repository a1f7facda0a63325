// cardsim: plays LED controller cards so the tool can be tried and tested without hardware.

#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>

#include "cardsim/Card.h"
#include "cardsim/Downloads.h"
#include "cardsim/NetworkCard.h"
#include "cardsim/Options.h"
#include "cardsim/QuitTriggers.h"
#include "cardsim/Recorder.h"
#include "cardsim/SerialLine.h"

namespace {
// Used for bad arguments and for setup steps that fail before the event loop starts.
constexpr int ExitUsage = 2;

int failWith(const QString& text) {
    std::fprintf(stderr, "cardsim: %s\n", qPrintable(text));
    return ExitUsage;
}

// A card without an entry of its own gets a default-constructed policy.
FaultPolicy faultsFor(const Options& options, const QString& cardName) {
    const auto found = options.faults.find(cardName);
    return found == options.faults.end() ? FaultPolicy{} : found->second;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const ParsedOptions parsed = parseOptions(app.arguments().mid(1));
    if (!parsed.options) {
        std::fprintf(stderr, "cardsim: %s\nTry 'cardsim --help'.\n", qPrintable(parsed.error));
        return ExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }

    // Set up before the cards, so a signal that arrives during setup waits in the pipe and ends
    // the loop as soon as it runs.
    QuitTriggers quitTriggers;
    if (!quitTriggers.watchSignals())
        return failWith(QStringLiteral("cannot watch for SIGTERM and SIGINT"));
    if (options.exitOnStdinEof)
        quitTriggers.watchStdinEof();

    Recorder recorder;
    if (!options.recordFile.isEmpty() && !recorder.open(options.recordFile))
        return failWith(QStringLiteral("cannot open the record file %1: %2")
                            .arg(options.recordFile, recorder.error()));
    // Null means that nothing is recorded; SerialLine checks for it before each frame.
    Recorder* const record = options.recordFile.isEmpty() ? nullptr : &recorder;

    // Declared before the cards, which hold a plain pointer to it, so that it is destroyed after
    // them.
    std::unique_ptr<Downloads> downloads;
    if (!options.downloadsFolder.isEmpty()) {
        if (!QDir().mkpath(options.downloadsFolder))
            return failWith(QStringLiteral("cannot create the downloads folder %1")
                                .arg(options.downloadsFolder));
        downloads = std::make_unique<Downloads>(options.downloadsFolder);
    }

    std::vector<std::unique_ptr<NetworkCard>> networkCards;
    for (const QHostAddress& address : options.cards) {
        const QString name = address.toString();
        Card card(name, options.version, faultsFor(options, name), downloads.get(),
                  options.restart);
        auto networkCard =
            std::make_unique<NetworkCard>(address, options.broadcast, std::move(card), record);
        // One address that cannot listen ends the whole program; the cards already created are
        // destroyed on return.
        if (!networkCard->listen())
            return failWith(networkCard->error());
        networkCards.push_back(std::move(networkCard));
    }

    std::unique_ptr<SerialLine> serialLine;
    if (!options.serialLink.isEmpty()) {
        serialLine = std::make_unique<SerialLine>(options.serialLink, record);
        for (const int id : options.serialIds) {
            // Two spellings are in use here: the card itself is named "serial-3", while its faults
            // are looked up under "serial:3", the key form of options.faults.
            serialLine->addCard(id, Card(QStringLiteral("serial-%1").arg(id), options.version,
                                         faultsFor(options, serialCardName(id)), downloads.get(),
                                         options.restart));
        }
        if (!serialLine->open())
            return failWith(serialLine->error());
    }

    // Printed once the network cards listen and the serial link exists, so a script can wait for
    // this line. The flush matters when stdout is a pipe, where the text would otherwise stay
    // buffered while the loop runs.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // After the loop quits, the locals are destroyed in reverse order: the serial line with its
    // link first, then the network cards, then what they point to.
    return app.exec();
}
