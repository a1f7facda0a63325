/*
 * Opens the site journal for writing and holds it while the window uses it. open() either keeps
 * the SiteJournal and emits opened(), or says why not and drops it, so that journal() gives null.
 * For an unreadable file it also queues offerNewJournal(), which sets the file aside if the person
 * agrees and then calls open() again.
 */
#include "console/WindowJournal.h"

#include <cstdio>

#include <QFileInfo>
#include <QTimer>

#include "console/LogPane.h"
#include "console/Person.h"
#include "journal/JournalFile.h"

WindowJournal::WindowJournal(const QString& file, LogPane& log, Person& person, QObject* parent)
    : QObject(parent), file_(file), log_(log), person_(person) {
    setObjectName(QStringLiteral("windowJournal"));
}

void WindowJournal::say(const QString& line) {
    log_.append(line);
    // Where whoever started the window from a terminal, or a service's log, sees it too.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void WindowJournal::open() {
    if (file_.isEmpty())
        return;
    journal_ = std::make_unique<SiteJournal>([this](const QString& line) { say(line); });
    const JournalOpening opening = journal_->open(file_, SiteJournal::Access::Write);
    if (opening) {
        emit opened();
        return;
    }
    // The path comes from journal_, so this line must precede the reset.
    say(JournalNotUsedLine(journal_->path(), opening));
    journal_.reset();
    // Asked once the window runs, over it, and through the person, whom tests answer.
    if (opening.state == JournalOpening::State::Unreadable)
        QTimer::singleShot(0, this, [this, reason = opening.reason] { offerNewJournal(reason); });
}

// If the person declines or the file cannot be set aside, journal_ stays null.
void WindowJournal::offerNewJournal(const QString& reason) {
    const QString path = QFileInfo(file_).absoluteFilePath();
    if (!person_.ask(tr("The site journal %1 cannot be used: %2.\n\nKeep the file as it is under "
                        "another name and start a new journal?")
                         .arg(path, reason),
                     Answer::Yes))
        return;
    QString failure;
    const QString aside = SetJournalAside(path, failure);
    if (aside.isEmpty()) {
        say(QStringLiteral("Site journal %1 not set aside: %2; no journal is kept")
                .arg(path, failure));
        return;
    }
    say(QStringLiteral("Site journal %1 set aside as %2; a new journal is started")
            .arg(path, aside));
    // Goes through the whole opening again, so a second failure is reported like the first and a
    // success emits opened().
    open();
}
