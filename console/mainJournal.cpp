// The window and the site's journal: opening it at start, the marks and the run to send again it
// gives back, and a journal that cannot be used.
#include <cstdio>

#include <QFileInfo>
#include <QListWidget>
#include <QTimer>

#include "console/main.h"
#include "journal/JournalFile.h"

void TForm1::sayAboutJournal(const QString& line) {
    appendLog(line);
    // Where whoever started the window from a terminal, or a service's log, sees it too.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TForm1::openJournal() {
    if (journalFile_.isEmpty())
        return;
    journal_ =
        std::make_unique<SiteJournal>([this](const QString& line) { sayAboutJournal(line); });
    const JournalOpening opening = journal_->open(journalFile_, SiteJournal::Access::Write);
    if (opening) {
        restoreFromJournal();
        return;
    }
    sayAboutJournal(JournalNotUsedLine(journal_->path(), opening));
    journal_.reset();
    // Asked once the window runs, over it, and through the person's port, which tests answer.
    if (opening.state == JournalOpening::State::Unreadable)
        QTimer::singleShot(0, this, [this, reason = opening.reason] { offerNewJournal(reason); });
}

void TForm1::offerNewJournal(const QString& reason) {
    const QString path = QFileInfo(journalFile_).absoluteFilePath();
    if (!askYesNo(tr("The site journal %1 cannot be used: %2.\n\nKeep the file as it is under "
                     "another name and start a new journal?")
                      .arg(path, reason)))
        return;
    QString failure;
    const QString aside = SetJournalAside(path, failure);
    if (aside.isEmpty()) {
        sayAboutJournal(QStringLiteral("Site journal %1 not set aside: %2; no journal is kept")
                            .arg(path, failure));
        return;
    }
    sayAboutJournal(QStringLiteral("Site journal %1 set aside as %2; a new journal is started")
                        .arg(path, aside));
    openJournal();
    updateResultActions();
}

void TForm1::restoreFromJournal() {
    for (QListWidget* list : {lbIPList, lbAddrList}) {
        const QList<std::optional<CardState>> states =
            journal_->lastOutcomes(list == lbAddrList ? CardList::Id : CardList::Ip, lines(list));
        for (qsizetype row = 0; row < states.size(); ++row) {
            if (states[row])
                showMark(list->item(int(row)), states[row]->last.result, states[row]->version);
        }
    }
    if (const std::optional<JournalRun> last = journal_->lastRunWithOutcomes())
        lastMarked_ = markedRun(last->command, last->linkType, last->inputs, last->id);
    refreshCardsTable();
    updateResultActions();
}
