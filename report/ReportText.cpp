/*
 * Puts the report's values into words, building the longer lines from a few small helpers. Names,
 * commands and reasons from outside pass through ShownText, times through SiteTimeText, counts
 * through Counted and marks through MarkOf, so a change to one of these shows in every line built
 * on it. The functions keep no state and can be called in any order.
 */
#include "report/ReportText.h"

#include <algorithm>

#include <QLocale>

#include "bulk/EveryCardQuestion.h"

QString ShownText(const QString& text) {
    const auto control = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    // Most text has no control characters and is returned as it is, without building a new string.
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!control(c))
            shown += c;
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    }
    return shown;
}

// Stops at the first character that counts. Left-to-right embeddings, overrides and isolates count
// as well as right-to-left ones, and so do the marks that close them; Arabic digits alone (DirAN)
// do not.
bool HasRightToLeft(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDF:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString MarkOf(MarkKind kind) {
    switch (kind) {
    case MarkKind::Answered:
        return QStringLiteral("✓");
    case MarkKind::NoAnswer:
        return QStringLiteral("✗");
    case MarkKind::Warning:
        return QStringLiteral("⚠");
    // Leaves the switch for the return below it, which also gives a value outside the enumeration
    // a mark.
    case MarkKind::NotReached:
        break;
    }
    return QStringLiteral("○");
}

// No outcome means the command never went to the card, which differs from NotReached, an outcome
// with its own mark and reason.
QString KindCell(const std::optional<KindOutcome>& outcome) {
    if (!outcome)
        return NotSentMark;
    const MarkKind kind = MarkKindOf(outcome->failure);
    if (kind == MarkKind::Answered)
        return MarkOf(kind);
    return MarkOf(kind) + u' ' + ShownText(outcome->shortReason);
}

QString SiteTimeText(const QDateTime& time, const QString& format) {
    if (!time.isValid())
        return {};
    // On a machine at UTC+1, 08:15 UTC shows as 09:15, while 09:15 with offset +01:00 is formatted
    // unchanged.
    return (time.timeSpec() == Qt::UTC ? time.toLocalTime() : time).toString(format);
}

QString ReportTime(const QDateTime& time) {
    return SiteTimeText(time, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Only exactly 1 takes the singular, so zero reads "0 cards".
QString Counted(qsizetype count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString CardsToAttend(qsizetype cards, qsizetype attention) {
    return Counted(cards, QStringLiteral("card"), QStringLiteral("cards")) + QStringLiteral(", ") +
           Counted(attention, QStringLiteral("needs attention"), QStringLiteral("need attention"));
}

// Each end is chosen by itself: the asked-for limit first, then the outcomes' time. If just one
// end is known, the other is put in words, as in "the beginning to 2026-12-16 11:40".
QString PeriodText(const ReportContent& content) {
    const QDateTime from =
        content.header.since.isValid() ? content.header.since : content.firstOutcome;
    const QDateTime to =
        content.header.until.isValid() ? content.header.until : content.lastOutcome;
    if (!from.isValid() && !to.isValid())
        return QStringLiteral("no outcome with a time");
    const QString start = from.isValid() ? ReportTime(from) : QStringLiteral("the beginning");
    const QString end = to.isValid() ? ReportTime(to) : QStringLiteral("now");
    return start + QStringLiteral(" to ") + end;
}

QString ImageSizeText(qint64 bytes) {
    if (bytes < 0)
        return QStringLiteral("not recorded");
    // The English locale groups the digits with commas whatever the system's language.
    const QString exact = QLocale(QLocale::English).toString(bytes) + QStringLiteral(" bytes");
    // Below 1024 the exact count says it all: 1023 gives "1,023 bytes", without a rounded size in
    // brackets.
    return bytes < 1024 ? exact : exact + QStringLiteral(" (") + SizeText(bytes) + u')';
}

// An attempt without a valid time leaves the time out, and the mark follows the send's name
// directly.
QString AttemptText(ImageKind kind, const ImageAttempt& attempt) {
    // The send's line in the image's block gives the date; the attempt its time of day.
    QString text = SendName(attempt.send);
    if (attempt.time.isValid())
        text += u' ' + SiteTimeText(attempt.time, QStringLiteral("HH:mm"));
    return text + u' ' + MarkOf(MarkKindOf(attempt.failure)) + u' ' +
           ShownText(AttemptState(kind, attempt));
}

QString SendText(const ImageSend& send, int index) {
    QString text = SendName(index);
    if (send.started.isValid()) {
        text += u' ' + ReportTime(send.started);
        // An end equal to the start adds nothing. The comparison is finer than the minutes shown,
        // so a send from 09:02:10 to 09:02:40 reads "09:02 to 09:02".
        if (send.ended.isValid() && send.ended != send.started)
            text +=
                QStringLiteral(" to ") + (send.ended.date() == send.started.date()
                                              ? SiteTimeText(send.ended, QStringLiteral("HH:mm"))
                                              : ReportTime(send.ended));
    }
    text += QStringLiteral(": ") + ShownText(send.command);
    if (!send.origin.isEmpty())
        text += QStringLiteral(" (") + ShownText(send.origin) + u')';
    return text + QStringLiteral(" to ") +
           Counted(send.cards, QStringLiteral("card"), QStringLiteral("cards")) +
           QStringLiteral(", ") + QString::number(send.answered) + QStringLiteral(" answered");
}

// Several files, as in a font library, are joined in their recorded order, separated by commas.
QString ImageTitle(const ImageBlock& image) {
    const QString kind = image.kind == ImageKind::Firmware ? QStringLiteral("Firmware image")
                                                           : QStringLiteral("Font library");
    if (image.files.isEmpty())
        return kind + QStringLiteral(" (name not recorded)");
    QStringList names;
    for (const ReportFile& file : image.files)
        names.append(ShownText(file.name));
    return kind + u' ' + names.join(QStringLiteral(", "));
}
