/*
 * Gathers runs and card outcomes, one at a time, into the content of a report. addRun only stores
 * a run; its command kind, image and send are worked out when its first outcome within the period
 * arrives, so a run without one leaves no trace in the content. addOutcome finds or creates the
 * card, overwrites its outcome for that kind, and for firmware and font commands also appends an
 * attempt through addAttempt. Lists in the content are addressed by index, and the hashes map a
 * command, entry or image key to that index. take evens out the lists, counts the outcomes and
 * moves the content out, so it comes last.
 */
#include "report/ReportBuilder.h"

namespace {

// The failures after which the card is known to run the version its outcome carries: it
// answered, or came back from a firmware update running the one it ran before or another one.
bool runsItsVersion(CardFailure failure) {
    return failure == CardFailure::None || failure == CardFailure::SameVersion ||
           failure == CardFailure::WrongVersion;
}

// The kind, then each file's name, size and SHA-256, each behind a character no name holds.
QString imageKey(ImageKind kind, const ReportRun& run) {
    // With no files recorded the key is the kind alone, so all firmware runs without files share
    // the key "0" and end up in one image block, and likewise the font runs under "1".
    QString key = QString::number(int(kind));
    for (const ReportFile& file : run.files)
        key +=
            QChar(0) + file.name + QChar(0) + QString::number(file.size) + QChar(0) + file.sha256;
    return key;
}

// Nothing for commands that send no image. addOutcome tests this before it calls addAttempt, which
// takes the value without asking again.
std::optional<ImageKind> imageKindOf(const QString& command) {
    if (IsFirmwareUpdate(command))
        return ImageKind::Firmware;
    if (IsFontUpdate(command))
        return ImageKind::Fonts;
    return std::nullopt;
}

// Milliseconds since the epoch, or none for an invalid time.
qint64 msecsOf(const QDateTime& time, qint64 none) {
    return time.isValid() ? time.toMSecsSinceEpoch() : none;
}

// Takes time as the earliest (or latest) so far when it is; kept is the lowest qint64 before
// the first.
void widen(qint64& kept, QDateTime& shown, qint64 at, const QDateTime& time, bool earliest) {
    // A tie keeps the time already held. Looking for the earliest with 100, 80 and 90 in turn,
    // kept becomes 100, then 80, and stays 80.
    if (kept == std::numeric_limits<qint64>::min() || (earliest ? at < kept : at > kept)) {
        kept = at;
        shown = time;
    }
}

void countInto(KindCount& count, CardFailure failure) {
    switch (MarkKindOf(failure)) {
    case MarkKind::Answered:
        ++count.answered;
        break;
    case MarkKind::Warning:
        ++count.notUpdated;
        break;
    case MarkKind::NoAnswer:
        ++count.noAnswer;
        break;
    case MarkKind::NotReached:
        ++count.notReached;
        break;
    }
}

} // namespace

bool IsFirmwareUpdate(const QString& command) {
    return command == QLatin1String("firmware") || command == QLatin1String("UPDATE ALL") ||
           command == QLatin1String("UPDATE");
}

bool IsFontUpdate(const QString& command) {
    return command == QLatin1String("fonts") || command == QLatin1String("FontFile Update");
}

// Both ends of the period are read in the initialiser list because the body moves the header away.
ReportBuilder::ReportBuilder(ReportHeader header)
    : since_(msecsOf(header.since, NoTime)), until_(msecsOf(header.until, NoTime)) {
    content_.header = std::move(header);
}

int ReportBuilder::addRun(const ReportRun& run) {
    runs_.append({run});
    return int(runs_.size() - 1);
}

bool ReportBuilder::inPeriod(qint64 at) const {
    // With both ends open even an outcome without a time counts; once either end is given, it does
    // not.
    if (since_ == NoTime && until_ == NoTime)
        return true;
    // Both ends belong to the period: with since_ at 1000 and until_ open, 1000 is in and 999 is
    // out.
    return at != NoTime && (since_ == NoTime || at >= since_) && (until_ == NoTime || at <= until_);
}

QString ReportBuilder::shared(const QString& text) {
    if (text.isEmpty())
        return text;
    const auto found = texts_.constFind(text);
    if (found != texts_.constEnd())
        return *found;
    // Copies of a QString share one buffer, so handing out the stored text makes every repeat
    // point to the same characters.
    texts_.insert(text, text);
    return text;
}

qsizetype ReportBuilder::kindOf(Run& run) {
    // The index is looked up once per run and then kept in it. A new command takes the next free
    // place in content_.kinds, which is also its place in each card's outcomes.
    if (run.kind < 0) {
        const QString& command = run.run.command;
        run.kind = kindIndex_.value(command, -1);
        if (run.kind < 0) {
            run.kind = content_.kinds.size();
            kindIndex_.insert(command, run.kind);
            content_.kinds.append(command);
        }
    }
    return run.kind;
}

qsizetype ReportBuilder::cardOf(const ReportOutcome& outcome) {
    qsizetype index = cardIndex_.value(outcome.entry, -1);
    if (index < 0) {
        index = content_.cards.size();
        cardIndex_.insert(outcome.entry, index);
        content_.cards.append({outcome.entry, {}, {}, {}, {}});
        // lastAnswerAt_ runs parallel to content_.cards, so both must grow together.
        lastAnswerAt_.append(NoTime);
    }
    return index;
}

void ReportBuilder::addOutcome(int number, const ReportOutcome& outcome) {
    const qint64 at = msecsOf(outcome.time, NoTime);
    if (number < 0 || number >= runs_.size() || !inPeriod(at))
        return;
    Run& run = runs_[number];
    const qsizetype kind = kindOf(run);
    const qsizetype index = cardOf(outcome);
    ReportCard& card = content_.cards[index];
    card.link = shared(outcome.link.isEmpty() ? run.run.link : outcome.link);
    if (runsItsVersion(outcome.failure) && !outcome.version.isEmpty())
        card.version = shared(outcome.version);
    if (outcome.failure == CardFailure::None && at != NoTime)
        widen(lastAnswerAt_[index], card.lastAnswer, at, outcome.time, false);
    // The list grows only as far as this kind, so cards have lists of different lengths until
    // take: a card seen only in kind 0 has one entry even when three kinds exist.
    if (card.outcomes.size() <= kind)
        card.outcomes.resize(kind + 1);
    card.outcomes[kind] = KindOutcome{
        outcome.failure,         shared(outcome.shortReason), shared(outcome.fullReason),
        shared(outcome.version), shared(outcome.detail),      outcome.time};

    if (at != NoTime) {
        widen(first_, content_.firstOutcome, at, outcome.time, true);
        widen(last_, content_.lastOutcome, at, outcome.time, false);
    }
    if (imageKindOf(run.run.command))
        addAttempt(run, outcome, at);
}

void ReportBuilder::addAttempt(Run& run, const ReportOutcome& outcome, qint64 at) {
    // The first outcome of the run settles its image and its send; later ones reuse the indexes. A
    // run whose key is already known adds a send to that image, as a retry does.
    if (run.image < 0) {
        const ImageKind kind = *imageKindOf(run.run.command);
        const QString key = imageKey(kind, run.run);
        run.image = imageIndex_.value(key, -1);
        if (run.image < 0) {
            run.image = content_.images.size();
            imageIndex_.insert(key, run.image);
            content_.images.append({kind, run.run.files, {}, {}});
            imageCardIndex_.append(QHash<QString, qsizetype>());
        }
        QList<ImageSend>& sends = content_.images[run.image].sends;
        run.send = sends.size();
        sends.append(
            {run.run.command, run.run.origin, run.run.summary, run.run.started, run.run.ended});
    }
    ImageBlock& image = content_.images[run.image];
    ImageSend& send = image.sends[run.send];
    ++send.cards;
    send.answered += outcome.failure == CardFailure::None;
    // A start or end the run recorded itself stands. A missing one is taken from the earliest or
    // latest outcome time, tracked in run.first and run.last.
    if (at != NoTime) {
        if (!run.run.started.isValid())
            widen(run.first, send.started, at, outcome.time, true);
        if (!run.run.ended.isValid())
            widen(run.last, send.ended, at, outcome.time, false);
    }

    QHash<QString, qsizetype>& cardIndex = imageCardIndex_[run.image];
    qsizetype index = cardIndex.value(outcome.entry, -1);
    if (index < 0) {
        index = image.cards.size();
        cardIndex.insert(outcome.entry, index);
        image.cards.append({outcome.entry, {}});
    }
    // Attempts are appended, never replaced, so a card keeps its failed first attempt beside the
    // retry that worked.
    image.cards[index].attempts.append(
        {int(run.send), outcome.failure,
         outcome.failure == CardFailure::None ? QString() : shared(outcome.fullReason),
         shared(outcome.version), shared(outcome.versionBefore), shared(outcome.detail),
         outcome.time});
}

ReportContent ReportBuilder::take() {
    // Kinds the card never had become empty entries, so that outcomes matches kinds by index for
    // every reader.
    for (ReportCard& card : content_.cards)
        card.outcomes.resize(content_.kinds.size());
    for (const QString& kind : content_.kinds)
        content_.counts.append({kind});
    for (const ReportCard& card : content_.cards) {
        for (qsizetype kind = 0; kind < card.outcomes.size(); ++kind) {
            if (card.outcomes[kind])
                countInto(content_.counts[kind], card.outcomes[kind]->failure);
        }
    }
    texts_.clear();
    cardIndex_.clear();
    lastAnswerAt_.clear();
    imageCardIndex_.clear();
    return std::move(content_);
}
