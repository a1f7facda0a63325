// A writer of the site journal for the tests that run several at once or kill one part way:
//   journal_writer JOURNAL PREFIX RUNS CARDS
// writes RUNS runs (0: until killed) of CARDS cards each, the cards named PREFIX-RUN-CARD, and
// after each run whose rows are all written prints "committed RUN" on stdout.
#include <cstdio>

#include <QCoreApplication>

#include "journal/SiteJournal.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int runs = QByteArray(argv[3]).toInt();
    const int cards = QByteArray(argv[4]).toInt();
    SiteJournal journal(
        [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
    if (const JournalOpening opening =
            journal.open(QString::fromLocal8Bit(argv[1]), SiteJournal::Access::Write);
        !opening) {
        std::fprintf(stderr, "%s\n",
                     JournalNotUsedLine(journal.path(), opening).toLocal8Bit().constData());
        return 1;
    }
    for (int run = 1; runs == 0 || run <= runs; ++run) {
        CommandRun made{.name = QStringLiteral("Message"),
                        .targets = {.link = LinkType::Tcp},
                        .inputs = {{"text", prefix}}};
        for (int card = 1; card <= cards; ++card)
            made.targets.lines << QStringLiteral("%1-%2-%3").arg(prefix).arg(run).arg(card);
        journal.runStarted(made, OriginLedcard);
        for (const QString& card : made.targets.lines)
            journal.cardDone({card, run % 3 == 0 ? CardFailure::NoReply : CardFailure::None});
        journal.runEnded(QStringLiteral("done"));
        // What another writer holds for longer than the wait is written at a later try.
        for (int tries = 0; journal.waiting() > 0 && tries < 20; ++tries)
            journal.flush();
        if (journal.waiting() > 0)
            return 1;
        std::printf("committed %d\n", run);
        std::fflush(stdout);
    }
    return 0;
}
