/*
 * Fills a journal with made-up but repeatable runs by calling SiteJournal in the order runStarted,
 * one cardDone a card, runEnded. Commands, origins and failures follow from the run and card
 * numbers, so two calls with the same arguments differ in their times alone. An error reported
 * through the callback sets failed, which stops the loop before the next run and makes the result
 * false.
 */
#include "BenchJournal.h"

#include "journal/SiteJournal.h"

bool WriteSiteJournal(const QString& path, const QStringList& cards, int runs) {
    bool failed = false;
    // The callback holds a reference to failed, so failed is declared first and outlives the
    // journal.
    SiteJournal journal([&failed](const QString&) { failed = true; });
    if (!journal.open(path, SiteJournal::Access::Write))
        return false;
    const QStringList commands{"Message", "Calibration", "FirmwareVersion", "UPDATE ALL"};
    const QDateTime now = QDateTime::currentDateTime();
    for (int run = 0; run < runs && !failed; ++run) {
        const QString command = commands[run % commands.size()];
        // With 3 runs these start 30, 20 and 10 minutes before now. The LL makes the product
        // 64-bit.
        const QDateTime started = now.addSecs(-600LL * (runs - run));
        journal.runStarted({.name = command,
                            .targets = {.link = LinkType::Tcp, .lines = cards},
                            .inputs = {{"text", "FULL"}},
                            .startedAt = started},
                           run % 5 == 0 ? OriginLedcard : OriginWindow);
        for (qsizetype card = 0; card < cards.size(); ++card) {
            CardOutcome outcome{cards[card], CardFailure::None, QStringLiteral("ver:3.0A")};
            // Adding run moves the silent cards along: run 0 fails cards 0, 10 and 20, run 1 fails
            // cards 9, 19 and 29.
            if ((card + run) % 10 == 0)
                outcome = {cards[card], CardFailure::NoReply};
            else if (command == QLatin1String("UPDATE ALL"))
                outcome = {cards[card], CardFailure::None, "ver:3.1B",
                           {},          "ver:3.0A",        "running 3.1B (was 3.0A)"};
            journal.cardDone(outcome, started.addMSecs(20 * card));
        }
        journal.runEnded(QStringLiteral("done"), started.addSecs(10));
    }
    return !failed && journal.flush();
}
