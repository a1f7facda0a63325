// The commissioning report of a large site: a journal of 10,000 cards and 100 runs (clock,
// versions, messages, screens and relays, a firmware rollout and its two retries, a font
// library), fed to the report one outcome at a time as the journal hands them over, then laid
// out as a PDF. Goals: under 5 s from the first outcome to the PDF, peak resident memory under
// 300 MB, the PDF under 5 MB. Side by side, the same rows' texts drawn one after the other by a
// bare painter loop on the same PDF writer, the least any report of them could take; and the
// 140,000 JSON lines of 20,000 cards and 7 commands that ledcard report reads, made whole.
//
// Usage: report_bench [--cards N] [--runs N] [--local-times]

#include <sys/resource.h>

#include <cstdio>

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include "BenchCommandLine.h"

#include "report/ReportBuilder.h"
#include "report/ResultFeed.h"
#include "report/ResultLines.h"
#include "report/SiteReport.h"

namespace {

const QDateTime Start(QDate(2026, 12, 16), QTime(8, 0));

QString entryOf(int card) {
    return QStringLiteral("10.%1.%2.%3")
        .arg(card / 62500)
        .arg(card / 250 % 250)
        .arg(1 + card % 250);
}

// The entries as the journal's rows hold them, made once.
const QStringList& entries(int cards) {
    static QStringList made;
    while (made.size() < cards)
        made.append(entryOf(int(made.size())));
    return made;
}

// A time as the journal reads one back: milliseconds since the epoch, with the offset from UTC
// it was recorded with, or in the local time zone (--local-times), whose offset costs a look at
// the zone each time it is worked out.
QDateTime at(qint64 msecs, bool localTimes) {
    return localTimes ? QDateTime::fromMSecsSinceEpoch(msecs)
                      : QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, 8 * 3600);
}

// A fixed pattern of failures, about one card in sixty per run, the same cards failing often.
CardFailure failureOf(int card, int run) {
    const int roll = (card * 7919 + run * 104729) % 600;
    if (card % 97 == 3 && run % 3 == 0)
        return CardFailure::NoConnection;
    if (roll < 6)
        return CardFailure::NoReply;
    if (roll < 8)
        return CardFailure::ShortReply;
    if (roll < 9)
        return CardFailure::NotReached;
    return CardFailure::None;
}

ReportOutcome outcome(int card, const QString& link, CardFailure failure, const QString& version,
                      const QDateTime& time) {
    const FailureKind& kind = KindOf(failure);
    const bool answered = failure == CardFailure::None;
    return {entries(card + 1)[card],
            link,
            failure,
            answered ? QString() : QString::fromLatin1(kind.shortText),
            answered ? QString() : QString::fromLatin1(kind.fullText),
            version,
            {},
            {},
            time};
}

// The firmware update's outcome of a card in the rollout (send 0) and the retries.
ReportOutcome firmwareOutcome(int card, int send, const QDateTime& time) {
    const int roll = (card * 31 + send * 17) % 100;
    ReportOutcome o =
        outcome(card, QStringLiteral("TCP"), CardFailure::None, QStringLiteral("3.1B"), time);
    o.versionBefore = QStringLiteral("3.0A");
    o.detail = QStringLiteral("running 3.1B (was 3.0A)");
    if (roll < 3 - send) {
        o = outcome(card, QStringLiteral("TCP"), CardFailure::SameVersion, QStringLiteral("3.0A"),
                    time);
        o.versionBefore = QStringLiteral("3.0A");
        o.detail = QStringLiteral("back, still 3.0A");
    } else if (roll < 5 - send) {
        o = outcome(card, QStringLiteral("TCP"), CardFailure::NotBack, {}, time);
        o.versionBefore = QStringLiteral("3.0A");
        o.detail = QStringLiteral("did not come back within 30 s");
    } else if (roll < 6 - send) {
        o = outcome(card, QStringLiteral("TCP"), CardFailure::NoReply, {}, time);
        o.detail = QStringLiteral("download broke at chunk 2");
    }
    return o;
}

struct Fed {
    ReportContent content;
    double seconds = 0;
    qint64 outcomes = 0;
};

Fed feedJournal(int cards, int runs, bool localTimes) {
    QElapsedTimer clock;
    clock.start();
    ReportBuilder builder({.site = QStringLiteral("停车场 Benchmark North"),
                           .technician = QStringLiteral("Li Wei"),
                           .programVersion = QStringLiteral("ledcardtool bench"),
                           .made = Start.addDays(1)});
    const QStringList kinds{QStringLiteral("clock"), QStringLiteral("FirmwareVersion"),
                            QStringLiteral("输出"), QStringLiteral("Screen On"),
                            QStringLiteral("Relay")};
    qint64 outcomes = 0;
    entries(cards);
    const qint64 start = Start.toMSecsSinceEpoch();
    QList<int> notUpdated;
    int send = 0;
    for (int run = 0; run < runs; ++run) {
        const qint64 time = start + run * 120000;
        if (run % 33 == 10 && send < 3) {
            // The rollout to every card, then the retries to the cards that did not take it.
            const int number = builder.addRun(
                {.command = QStringLiteral("UPDATE ALL"),
                 .link = QStringLiteral("TCP"),
                 .origin = QStringLiteral("window"),
                 .files = {{QStringLiteral("app_v3.1B.bin"), 196608,
                            QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d"
                                           "6c15b0f00a08")}},
                 .summary = QStringLiteral("app_v3.1B.bin: rollout")});
            QList<int> targets = notUpdated;
            if (send == 0)
                for (int card = 0; card < cards; ++card)
                    targets.append(card);
            notUpdated.clear();
            for (const int card : targets) {
                const ReportOutcome o = firmwareOutcome(card, send, at(time + card, localTimes));
                if (o.failure != CardFailure::None)
                    notUpdated.append(card);
                builder.addOutcome(number, o);
                ++outcomes;
            }
            ++send;
            continue;
        }
        const bool fonts = run == 60;
        const QString kind = fonts ? QStringLiteral("FontFile Update") : kinds[run % kinds.size()];
        const int number = builder.addRun(
            {.command = kind,
             .link = fonts ? QStringLiteral("UDP") : QStringLiteral("TCP"),
             .origin = QStringLiteral("window"),
             .files = fonts ? QList<ReportFile>{{QStringLiteral("hzk16.dzk"), 267616}}
                            : QList<ReportFile>{}});
        for (int card = 0; card < cards; ++card) {
            const CardFailure failure = failureOf(card, run);
            builder.addOutcome(
                number,
                outcome(card, fonts ? QStringLiteral("UDP") : QStringLiteral("TCP"), failure,
                        failure == CardFailure::None && !fonts
                            ? (send > 0 ? QStringLiteral("3.1B") : QStringLiteral("3.0A"))
                            : QString(),
                        at(time + card, localTimes)));
            ++outcomes;
        }
    }
    Fed fed{builder.take(), 0, outcomes};
    fed.seconds = double(clock.nsecsElapsed()) / 1e9;
    return fed;
}

// The least a PDF of these rows could take: each row's texts drawn one after the other.
double bareLoop(qsizetype rows, int cells) {
    QElapsedTimer clock;
    clock.start();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(720);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    painter.setFont(font);
    const qreal step = 720 * 4.3 / 25.4;
    qreal y = 400;
    for (qsizetype row = 0; row < rows; ++row) {
        if (y > writer.height() - 600) {
            writer.newPage();
            y = 400;
        }
        for (int cell = 0; cell < cells; ++cell)
            painter.drawText(QPointF(400 + cell * 600, y),
                             cell == 0 ? entryOf(int(row % 10000)) : QStringLiteral("✓"));
        y += step;
    }
    painter.end();
    return double(clock.nsecsElapsed()) / 1e9;
}

long peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// 140,000 lines: 20,000 cards, 7 commands, as ledcard --json writes them.
QByteArray manyLines() {
    QByteArray lines;
    const char* commands[] = {"clock",   "version",  "screen-on", "relay",
                              "message", "firmware", "fonts"};
    for (int command = 0; command < 7; ++command) {
        for (int card = 0; card < 20000; ++card) {
            const bool answered = failureOf(card, command) == CardFailure::None;
            lines +=
                "{\"answered\":" + QByteArray(answered ? "true" : "false") + ",\"card\":\"" +
                entryOf(card).toUtf8() +
                "\",\"reason\":" + QByteArray(answered ? "null" : "\"no-reply\"") +
                ",\"version\":" + QByteArray(answered ? "\"3.0A\"" : "null") + ",\"command\":\"" +
                commands[command] +
                "\",\"link\":\"TCP\",\"time\":\"2026-12-16T09:" + QByteArray::number(10 + command) +
                ":00+08:00\"}\n";
        }
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "The commissioning report of a site of 10,000 cards and 100 runs, fed one outcome at a\n"
        "time and laid out as a PDF (goals: under 5 s, peak resident memory under 300 MB, the\n"
        "PDF under 5 MB), against a bare painter loop drawing the same rows; then the report of\n"
        "140,000 ledcard --json lines of 20,000 cards.\n",
        {{"cards", "N", "the cards of the site (default 10000)"},
         {"runs", "N", "the runs of the site (default 100)"},
         {"local-times", nullptr, "hand the times over in local time rather than in UTC"}});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int cards = commandLine.count("cards", 10000);
    const int runs = commandLine.count("runs", 100);

    Fed fed = feedJournal(cards, runs, commandLine.has("local-times"));
    QElapsedTimer clock;
    clock.start();
    const MadeReport pdf = MakeReport(fed.content, {});
    const double laidOut = double(clock.nsecsElapsed()) / 1e9;
    if (!pdf) {
        std::printf("the report was not made: %s\n", qPrintable(pdf.failure));
        return 1;
    }
    const long peak = peakResidentMiB();
    const double total = fed.seconds + laidOut;
    qsizetype rows = fed.content.cards.size();
    for (const ImageBlock& image : fed.content.images)
        rows += image.cards.size();
    const double bare = bareLoop(rows, 8);
    std::printf("%d cards, %d runs, %lld outcomes fed in %.2f s, laid out in %.2f s: %.2f s "
                "(goal: under 5 s)\n",
                cards, runs, fed.outcomes, fed.seconds, laidOut, total);
    std::printf("peak resident memory %ld MiB (goal: under 300 MB), PDF of %d pages %.2f MB "
                "(goal: under 5 MB)\n",
                peak, pdf.pages, double(pdf.bytes.size()) / 1e6);
    std::printf("bare painter loop over the same %lld rows: %.2f s; report / bare loop: %.2f\n",
                rows, bare, laidOut / bare);
    std::printf("%s\n", total < 5 && peak * 1048576L < 300000000L && pdf.bytes.size() < 5000000
                            ? "goals met"
                            : "GOALS MISSED");

    const QByteArray lines = manyLines();
    clock.restart();
    ReportBuilder builder({.site = QStringLiteral("Many lines")});
    ResultFeed feed(builder, QStringLiteral("ledcard"));
    QBuffer input;
    input.setData(lines);
    input.open(QIODevice::ReadOnly);
    qsizetype read = 0;
    ReadJsonLines(input, QStringLiteral("lines"), [&](const ResultLine& line) {
        feed.add(line.result);
        ++read;
    });
    const MadeReport many = MakeReport(builder.take(), {});
    std::printf("%lld JSON lines of 20,000 cards: %s in %.2f s, %d pages, %.2f MB, peak resident "
                "memory %ld MiB\n",
                read, many ? "made whole" : qPrintable(many.failure),
                double(clock.nsecsElapsed()) / 1e9, many.pages, double(many.bytes.size()) / 1e6,
                peakResidentMiB());
    return 0;
}
