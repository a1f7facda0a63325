/*
 * Carries each card's outcome from a running command, a watch round or the journal to the list
 * marks and the cards table. A command comes through as runStarted, then cardDone for its cards,
 * then runEnded; marking_ lives between the first and the last and tells mark() where to look.
 * lastMarked_ outlives the run and holds what can be sent again. The two models follow their
 * lists' lines, so a row number means the same card in both. Export and report read the journal
 * and write to a file the person chooses.
 */
#include "console/ResultsView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "bulk/BulkPort.h"
#include "commands/CardWatch.h"
#include "commands/CommandPort.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/ChosenFiles.h"
#include "console/Guarded.h"
#include "console/LogPane.h"
#include "console/MarkDelegate.h"
#include "console/OutcomeText.h"
#include "console/TargetLists.h"
#include "console/UserPreferences.h"
#include "console/Widgets.h"
#include "console/WindowJournal.h"
#include "report/JournalReport.h"
#include "report/Paper.h"
#include "report/SiteReport.h"
#include "settings/Settings.h"
#include "transport/LogTime.h"

namespace {

// The points in markIcon are laid out by hand for a square of this size, so another size needs
// other points.
constexpr int IconPixels = 16;

// A shape for each kind, so that the mark reads without its colour: a tick, a cross, a ring, a
// warning sign.
QIcon markIcon(MarkKind kind) {
    QPixmap pixmap(IconPixels, IconPixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case MarkKind::Answered: {
        const QPointF tick[] = {{3, 8.5}, {6.5, 12}, {13, 4}};
        painter.setPen(QPen(QColor(0, 120, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(tick, 3);
        break;
    }
    // A card that answered but did not take the image: a warning sign, not a silent card's cross.
    case MarkKind::Warning: {
        const QPointF sign[] = {{8, 2}, {14.5, 13.5}, {1.5, 13.5}};
        painter.setPen(QPen(QColor(200, 130, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(255, 200, 40));
        painter.drawPolygon(sign, 3);
        // A black stroke with a dot below it, drawn over the filled triangle, makes the
        // exclamation mark.
        painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 6), QPointF(8, 9.5));
        painter.drawPoint(QPointF(8, 11.8));
        break;
    }
    case MarkKind::NoAnswer:
        painter.setPen(QPen(QColor(190, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case MarkKind::NotReached:
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    // Painting has to be over before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// The save dialog's filter and the file's ending for a form of the report.
struct FormFile {
    QString filter;
    QString suffix;
};

FormFile FormFileOf(ReportFormat format) {
    // Pdf leaves the switch for the return below it, so the function has a result on every path.
    // With no default case, a compiler can point out a form added later.
    switch (format) {
    case ReportFormat::Html:
        return {ResultsView::tr("HTML files (*.html)"), QStringLiteral("html")};
    case ReportFormat::Csv:
        return {ResultsView::tr("CSV files (*.csv)"), QStringLiteral("csv")};
    case ReportFormat::Pdf:
        break;
    }
    return {ResultsView::tr("PDF files (*.pdf)"), QStringLiteral("pdf")};
}

// The icons go to the model with no kind beside them, so their order is what tells them apart.
QList<QIcon> markIcons() {
    return {markIcon(MarkKind::Answered), markIcon(MarkKind::NoAnswer),
            markIcon(MarkKind::NotReached), markIcon(MarkKind::Warning)};
}

// The four texts are put in by one arg call, so a "%1" inside an entry or a detail is not taken
// for a place to fill. The command is kept under its untranslated name and translated only here,
// which lets the tooltip change with the language.
QString markToolTip(const CardResult& result) {
    return ResultsView::tr("%1\n%2 at %3\n%4")
        .arg(result.outcome.entry,
             QCoreApplication::translate("Command", result.command.toUtf8().constData()),
             LogTime(result.time), OutcomeWithDetail(result));
}

// The outcome with the link it was reached by: its own, else the targets' link.
CardOutcome reachedBy(CardOutcome outcome, const CommandTargets& targets) {
    if (outcome.link.isEmpty())
        outcome.link = LinkName(targets);
    return outcome;
}

} // namespace

ResultsView::ResultsView(const Actions& actions, TargetLists& lists, WindowJournal& journal,
                         ChosenFiles& files, UserPreferences& preferences, LogPane& log,
                         Person& person, CommandPort& port, BulkPort& bulk, QWidget* window)
    : QObject(window), actions_(actions), lists_(lists), journal_(journal), files_(files),
      preferences_(preferences), log_(log), person_(person), port_(port), bulk_(bulk),
      window_(window), ipCards_(new CardsTableModel(markIcons(), this)),
      idCards_(new CardsTableModel(markIcons(), this)) {
    setObjectName(QStringLiteral("results"));
    ipCards_->setObjectName(QStringLiteral("ipCards"));
    idCards_->setObjectName(QStringLiteral("idCards"));
    follow(CardList::Ip);
    follow(CardList::Id);
    connect(&journal_, &WindowJournal::opened, this, &ResultsView::restore);
    for (CardList which : {CardList::Ip, CardList::Id}) {
        QListWidget* list = lists_.list(which);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(actions_.sendAgain);
        list->addAction(actions_.cards);
        // The marks and the table speak the language of the moment.
        FollowLanguage(list, [this, which] {
            for (int row = 0; row < cards(which).rowCount(); ++row)
                showMark(which, row);
            cards(which).retranslate();
        });
    }
    updateActions();
}

// The table is a child of the window, not of this view, and would otherwise outlive it. If it is
// gone already, the QPointer is null and the delete does nothing.
ResultsView::~ResultsView() {
    // The table shows this view's models and sends again through it.
    delete cardsDialog_;
}

CardsTableModel& ResultsView::cards(CardList which) const {
    return which == CardList::Id ? *idCards_ : *ipCards_;
}

CardList ResultsView::activeList() const {
    return Settings.ComType == 2 ? CardList::Id : CardList::Ip;
}

void ResultsView::follow(CardList which) {
    QListWidget* list = lists_.list(which);
    CardsTableModel& model = cards(which);
    QAbstractItemModel* lines = list->model();
    // The first filling; from here on the three connections below keep the model's rows in step
    // with the list's.
    model.setEntries(lists_.lines(which));
    // A list whose items are replaced (edited, loaded) is a list of other cards: no outcomes.
    connect(lines, &QAbstractItemModel::modelReset, this, [this, which, &model] {
        model.setEntries(lists_.lines(which));
        updateActions();
    });
    connect(lines, &QAbstractItemModel::rowsInserted, this,
            [this, which, &model, list](const QModelIndex&, int first, int last) {
                QStringList added;
                for (int row = first; row <= last; ++row)
                    added << list->item(row)->text();
                // Rows are inserted at the place they have in the list, so the outcomes below move
                // down with their cards instead of passing to a neighbour.
                model.insertEntries(first, added);
                updateActions();
            });
    connect(lines, &QAbstractItemModel::rowsRemoved, this,
            [this, &model](const QModelIndex&, int first, int last) {
                // Both ends are included: rows 2 to 4 are 4 - 2 + 1 = 3 entries. The items are
                // gone by now, so only the numbers are used.
                model.removeEntries(first, last - first + 1);
                updateActions();
            });
}

void ResultsView::showMark(CardList which, int row) {
    const CardsTableModel& model = cards(which);
    const std::optional<CardResult> result = model.result(row);
    QListWidgetItem* item = lists_.list(which)->item(row);
    if (!result || !item)
        return;
    // Only the mark's role, the icon and the tooltip are set. The item's text stays the bare
    // entry, which mark() compares and the commands are sent to.
    item->setData(MarkTextRole, MarkText(*result));
    item->setIcon(model.icon(MarkKindOf(result->outcome.failure)));
    item->setToolTip(markToolTip(*result));
}

void ResultsView::restore() {
    // Connected to WindowJournal::opened, so a journal is taken to be there; any other caller has
    // to see to that first.
    SiteJournal* journal = journal_.journal();
    for (CardList which : {CardList::Ip, CardList::Id}) {
        const QList<std::optional<CardState>> states =
            journal->lastOutcomes(which, lists_.lines(which));
        for (qsizetype row = 0; row < states.size(); ++row) {
            if (!states[row])
                continue;
            // The states stand in the order of the lines, so the index is the row. The model is
            // set before showMark, which reads the outcome back from it.
            cards(which).setResult(int(row), states[row]->last.result, states[row]->version);
            showMark(which, int(row));
        }
    }
    // Without such a run lastMarked_ stays as it was. A run that cannot be repeated is still
    // remembered, with an empty repeat, and canSendAgain() then says no.
    if (const std::optional<JournalRun> last = journal->lastRunWithOutcomes())
        lastMarked_ = MarkedRun{last->command, last->linkType, last->id,
                                RepeatOfRun(last->command, last->inputs)};
    updateActions();
}

void ResultsView::runStarted(const CommandRun& run, const QString& origin) {
    const CardList which = ListOfLink(run.targets.link);
    // The entries are copied as the command starts, so that marking a card need not read the whole
    // list again.
    marking_ = Marking{which, lists_.lines(which)};
    // The run being sent again is the one a person started; a test tick that comes due during
    // its question is not it.
    const qint64 repeats = run.trigger == RunTrigger::Person ? std::exchange(sendingAgain_, 0) : 0;
    // The exchange cleared sendingAgain_ as it read it, so a second run started during the same
    // repeat is not recorded as a repeat too. 0 marks a run that repeats none.
    if (SiteJournal* journal = journal_.journal())
        journal->runStarted(run, origin, repeats);
}

CardResult ResultsView::cardDone(const CardOutcome& outcome, const CommandRun& run) {
    SiteJournal* journal = journal_.journal();
    // The marks now tell this command's outcomes: it is the one to send again, if any.
    if (marking_ && !marking_->marked) {
        // Done at the first card and not in runStarted, so a command that ends before any card
        // came out leaves the earlier one to be sent again.
        lastMarked_ = MarkedRun{run.name, run.targets.link, journal ? journal->lastRunId() : 0,
                                RepeatOfRun(run.name, run.inputs)};
        marking_->marked = true;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The journal gets the outcome as it came, the mark a copy with its link filled in. Both carry
    // the same time.
    if (journal)
        journal->cardDone(outcome, now);
    const CardOutcome reached = reachedBy(outcome, run.targets);
    const CardResult result{run.name, reached.link, reached, now};
    mark(result);
    return result;
}

void ResultsView::mark(const CardResult& result) {
    // Without a run or a round under way there is no list to mark.
    if (!marking_)
        return;
    Marking& marking = *marking_;
    const QListWidget* list = lists_.list(marking.list);
    // The entries are read once per command, and again when the list was edited since.
    qsizetype row = RowOfEntry(marking.lines, result.outcome.entry, marking.nextRow);
    // The row found in the copied entries counts only if the list still shows that entry there. A
    // line added above since the start shifts the rows, and then the entries are read again and
    // the card is sought once more.
    if (row < 0 || row >= list->count() || list->item(int(row))->text() != result.outcome.entry) {
        marking.lines = lists_.lines(marking.list);
        row = RowOfEntry(marking.lines, result.outcome.entry, marking.nextRow);
    }
    // The entry was taken out of the list meanwhile. The card gets no mark, though cardDone has
    // already given its outcome to the journal.
    if (row < 0)
        return;
    // The next search starts behind this row, so an entry listed twice can have each line marked:
    // for A, B, A the outcomes in that order go to rows 0, 1 and 2.
    marking.nextRow = row + 1;
    cards(marking.list).setResult(int(row), result);
    showMark(marking.list, int(row));
}

void ResultsView::runEnded(const ShownText& outcome) {
    // Only the marking ends here; lastMarked_ stays, since that is what is sent again. The journal
    // gets the outcome in English whatever language the window shows.
    marking_.reset();
    if (SiteJournal* journal = journal_.journal())
        journal->runEnded(outcome.english());
}

void ResultsView::roundDone(const WatchRound& round, const CommandTargets& targets) {
    const CardList which = ListOfLink(targets.link);
    // A watch's round runs only while no command does, so it marks no command's cards.
    marking_ = Marking{which, lists_.lines(which)};
    for (const WatchedCard& card : round.cards) {
        const CardOutcome reached = reachedBy(card.outcome, targets);
        // mark() is called directly, past cardDone(), which is what keeps the round out of the
        // journal and of lastMarked_. All its cards share the time the round ended.
        mark({WatchRunName, reached.link, reached, round.endedAt});
    }
    marking_.reset();
    updateActions();
}

void ResultsView::showCards() {
    if (!cardsDialog_) {
        cardsDialog_ = new CardsDialog(
            &cards(activeList()), [this](const QStringList& entries) { sendAgainTo(entries); },
            window_);
        // A new table has not been told yet whether it may send again. One that exists already is
        // kept up to date by the other calls.
        updateActions();
    }
    cardsDialog_->show();
    FitIntoScreen(cardsDialog_);
    cardsDialog_->raise();
    cardsDialog_->activateWindow();
}

void ResultsView::linkChanged() {
    if (cardsDialog_)
        cardsDialog_->setCards(&cards(activeList()));
    updateActions();
}

void ResultsView::sendAgain() {
    // Also guards the uses of lastMarked_ below, which is empty until a run has marked a card.
    if (!canSendAgain())
        return;
    const CardsTableModel& model = cards(ListOfLink(lastMarked_->link));
    // The link and its settings are those active now, and only the lines are replaced.
    // canSendAgain() has made sure that the active list is the one the run marked.
    CommandTargets targets = lists_.activeTargets();
    targets.lines = NotAnsweredLines(model.entries(), model.results());
    if (targets.lines.isEmpty())
        return;
    log_.append(QStringLiteral("Send again: %1 to the %2 cards that did not answer")
                    .arg(lastMarked_->name)
                    .arg(targets.lines.size()));
    repeatLast(targets);
}

void ResultsView::sendAgainTo(const QStringList& entries) {
    if (!canSendAgain() || entries.isEmpty())
        return;
    CommandTargets targets = lists_.activeTargets();
    targets.lines = entries;
    log_.append(QStringLiteral("Send again: %1 to the %2 selected cards")
                    .arg(lastMarked_->name)
                    .arg(targets.lines.size()));
    repeatLast(targets);
}

// lastMarked_ is tested before it is read, so the order of the conditions matters. The lists have
// to match because the entries of one say nothing to a link that serves the other.
bool ResultsView::canSendAgain() const {
    // A run over UDP (the font update) went to the IP list, as a run over TCP does.
    return idle() && lastMarked_ && lastMarked_->repeat &&
           ListOfLink(lastMarked_->link) == ListOfLink(lists_.activeTargets().link);
}

void ResultsView::repeatLast(const CommandTargets& targets) {
    // A copy: the command's own run takes the place of the last one while it runs.
    const BulkRepeat repeat = lastMarked_->repeat;
    RepeatChoices choices = repeatChoices_ ? repeatChoices_(targets) : RepeatChoices{};
    // Set after the choices are fetched, so what the journal knows replaces any versions they came
    // with.
    choices.versionsNow = versionsNow(targets);
    // Has to be set before the call, because runStarted reads it while the command starts. It is
    // cleared afterwards for the case that no run started, or the next command a person starts
    // would be recorded as a repeat.
    sendingAgain_ = lastMarked_->journalId;
    Guarded(port_, [&] { repeat(port_, bulk_, targets, choices); });
    sendingAgain_ = 0;
}

QStringList ResultsView::versionsNow(const CommandTargets& targets) const {
    QStringList versions;
    SiteJournal* journal = journal_.journal();
    if (!journal)
        return versions;
    // A card without a known version adds an empty string instead of being left out, so position i
    // in the result stays the card of line i: three lines with the second unknown still give three
    // strings.
    for (const std::optional<CardState>& state :
         journal->lastOutcomes(ListOfLink(targets.link), targets.lines))
        versions.append(state ? BareVersion(state->version) : QString());
    return versions;
}

void ResultsView::setRepeatChoices(std::function<RepeatChoices(const CommandTargets&)> choices) {
    repeatChoices_ = std::move(choices);
}

bool ResultsView::idle() const {
    // The menu stops a round of the window's watch before it starts what it is asked.
    const QString running = port_.runningCommand();
    return running.isEmpty() || running == WatchRunName;
}

void ResultsView::updateActions() {
    SiteJournal* journal = journal_.journal();
    const bool idle = this->idle();
    const bool repeatable = canSendAgain();
    bool failed = false;
    // The model is chosen by lastMarked_, which is sure to be set only when the run is repeatable.
    // The loop stops at the first failed card, as one is enough.
    if (repeatable) {
        const CardsTableModel& model = cards(ListOfLink(lastMarked_->link));
        for (int row = 0; row < model.rowCount() && !failed; ++row)
            failed = model.failed(row);
    }
    // The menu's command needs a failed card to send to. The table's button below does not, since
    // selected rows are sent to however they came out.
    actions_.sendAgain->setEnabled(repeatable && failed);
    // An export needs at least one outcome to write, while a report needs only the journal.
    actions_.exportResults->setEnabled(idle && journal && journal->hasOutcomes());
    actions_.report->setEnabled(idle && journal);
    // The cards table's button sends at once, so not during a round.
    if (cardsDialog_)
        cardsDialog_->setSendAgainAvailable(repeatable && port_.runningCommand().isEmpty());
}

void ResultsView::exportResults() {
    SiteJournal* journal = journal_.journal();
    if (!journal)
        return;
    const std::optional<JournalRange> chosen =
        person_.results(tr("Export results"), journal->firstOutcomeTime());
    if (!chosen)
        return;
    // Counted inside the writer below and read once the save is over, for the log line.
    qint64 rows = 0;
    const std::optional<QString> written = files_.save(
        {.chooser = QStringLiteral("results"),
         .title = tr("Export results"),
         .filter = tr("CSV files (*.csv)"),
         .suggested =
             QStringLiteral("results-%1.csv")
                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))),
         .cannotWrite = QStringLiteral("Cannot write results file %1")},
        [&](const QString& path) {
            // Written as it is read, a part at a time: the whole journal never sits in memory.
            OutcomeCursor outcomes = journal->outcomes(*chosen);
            bool headed = false;
            // Each call makes one part. The first starts with the header, the later ones start
            // empty, and rows are added until the part holds 65536 bytes or the outcomes end. A
            // part may pass that size by its last row: at 65500 bytes a row of 80 still goes in,
            // giving 65580.
            return replaceFileContentFrom(path, [&](QByteArray& part) {
                part = headed ? QByteArray() : ResultsCsvHeader();
                headed = true;
                for (JournalOutcome row; part.size() < 65536 && outcomes.next(row); ++rows)
                    part += ResultsCsvRow(row.result);
                // next() stops both at the end and on a failure, so the error is asked for after
                // each part; otherwise an export cut short would pass for a whole one.
                return outcomes.error().isEmpty()
                           ? QString()
                           : QStringLiteral("the site journal cannot be read: ") + outcomes.error();
            });
        });
    if (written)
        log_.append(QStringLiteral("%1 card results saved to %2").arg(rows).arg(*written));
}

void ResultsView::keepSiteValue(const QString& name, const QString& kept, const QString& value) {
    // An unchanged value is not written again. The journal is used below without a check, which
    // report() has made before it calls.
    if (value == kept)
        return;
    SiteJournal* journal = journal_.journal();
    if (const QString failure = journal->setSiteValue(name, value); !failure.isEmpty())
        journal_.say(QStringLiteral("Site journal %1: the site's %2 was not kept: %3")
                         .arg(journal->path(), name, failure));
}

void ResultsView::report() {
    SiteJournal* journal = journal_.journal();
    if (!journal)
        return;
    const QString name = QStringLiteral("name");
    const QString note = QStringLiteral("note");
    // The values are held as the journal has them, not as they are suggested. A default name
    // accepted unchanged therefore differs from an empty keptName and is stored.
    const QString keptName = journal->siteValue(name);
    const QString keptNote = journal->siteValue(note);
    const QString keptTechnician = preferences_.technician();
    const std::optional<ReportChoice> chosen =
        person_.report({.site = keptName.isEmpty() ? DefaultSiteName() : keptName,
                        .note = keptNote,
                        .technician = keptTechnician},
                       journal->firstOutcomeTime());
    // The dialog offers no OK without a site name, but another Person may answer in its place, so
    // the name is checked here too.
    if (!chosen || chosen->site.isEmpty())
        return;
    // The form is settled before the file is asked for, because the chooser's filter and the
    // suggested ending depend on it.
    const FormFile form = FormFileOf(chosen->format);
    qint64 outcomes = 0;
    const std::optional<QString> written = files_.save(
        {.chooser = QStringLiteral("report"),
         .title = tr("Report"),
         .filter = form.filter,
         .suggested =
             QStringLiteral("report-%1.%2")
                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), form.suffix),
         .cannotWrite = QStringLiteral("Cannot write report file %1")},
        [&](const QString& path) {
            // What the person gave is kept for the next report, of either program.
            keepSiteValue(name, keptName, chosen->site);
            // This comes before the report is made, so what the person typed is kept even if the
            // journal cannot be read or the file cannot be written.
            keepSiteValue(note, keptNote, chosen->note);
            if (chosen->technician != keptTechnician)
                preferences_.setTechnician(chosen->technician);
            // A "to" box showing 10:00:07 makes a range that ends at 10:00:08.000, and the period
            // then ends at 10:00:07.999. For the whole journal the end is invalid and is passed on
            // as no date.
            const JournalRange& range = chosen->range;
            // The range ends before its end; the report's period names the last moment in it.
            const JournalContent made = ContentOfJournal(
                *journal,
                {.site = chosen->site,
                 .note = chosen->note,
                 .technician = chosen->technician,
                 .since = range.from,
                 .until = range.to.isValid() ? range.to.addMSecs(-1) : QDateTime()},
                Settings);
            // Returning before WriteReport leaves the chosen file untouched when the content is
            // not whole.
            if (!made.error.isEmpty())
                return SaveResult{QStringLiteral("the site journal cannot be read: ") + made.error};
            outcomes = made.outcomes;
            return WriteReport(
                made.content,
                {.format = chosen->format, .sort = chosen->sort, .paper = DefaultPaper()}, path);
        });
    // Without a written file there is no log line, and the count is not used.
    if (written)
        log_.append(QStringLiteral("Report of %1 saved to %2 (%3 card results)")
                        .arg(chosen->site, *written)
                        .arg(outcomes));
}
