/*
 * Builds made-up report content for the report tests and turns single PDF pages into pictures for
 * them. Outcomes are put together card by card, collected in runs and passed through
 * ReportBuilder, so the tests get content assembled by the real builder. The runs of the large
 * site depend on each other: which cards fail the rollout decides who is in the retry, and the
 * version readings at the end match what the retry left. A change to one card range therefore has
 * to be carried through the later runs, the summaries and the tests that count cards.
 */
#include "tests/report/SiteFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

// The builder hands out a number for each run, and outcomes are filed under that number, so a run
// has to be added before its outcomes. Runs keep the order of the list, which is what makes a
// retry come after the attempt it repeats.
ReportContent ContentOf(const ReportHeader& header, const QList<SiteRun>& runs) {
    ReportBuilder builder(header);
    for (const SiteRun& run : runs) {
        const int number = builder.addRun(run.run);
        for (const ReportOutcome& outcome : run.outcomes)
            builder.addOutcome(number, outcome);
    }
    return builder.take();
}

// The offset is fixed at 28800 seconds instead of using the local zone, so the times in a report
// are the same on every machine. SiteTime(90) is 10:30.
QDateTime SiteTime(int minutes) {
    return QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600)
        .addSecs(minutes * 60);
}

ReportOutcome Outcome(const QString& entry, CardFailure failure, int minutes,
                      const QString& version, const QString& versionBefore, const QString& detail) {
    const FailureKind& kind = KindOf(failure);
    // Only CardFailure::None leaves the reason texts empty. A card that came back on its old
    // version did reply, yet SameVersion still carries the texts of its failure along with the
    // version.
    const bool answered = failure == CardFailure::None;
    return {entry,
            QStringLiteral("TCP"),
            failure,
            answered ? QString() : QString::fromLatin1(kind.shortText),
            answered ? QString() : QString::fromLatin1(kind.fullText),
            version,
            versionBefore,
            detail,
            SiteTime(minutes)};
}

QString SiteCard(int number) {
    return QStringLiteral("10.0.1.%1").arg(number);
}

namespace {

// How the rollout left a card: the first 230 took it; of the rest, in turn, still on 3.0A,
// not back, the download broken, not reached.
ReportOutcome rolloutOutcome(int number, int minutes) {
    const QString entry = SiteCard(number);
    // The bounds are tested in rising order, so each line states only its upper end: 231 to 235,
    // 236 to 239, 240 to 242, and 243 to 250 for what is left. That makes 230 + 5 + 4 + 3 + 8 =
    // 250 cards.
    if (number <= 230)
        return Outcome(entry, CardFailure::None, minutes, "3.1B", "3.0A",
                       "running 3.1B (was 3.0A)");
    if (number <= 235)
        return Outcome(entry, CardFailure::SameVersion, minutes, "3.0A", "3.0A",
                       "back, still 3.0A");
    if (number <= 239)
        return Outcome(entry, CardFailure::NotBack, minutes, {}, "3.0A",
                       "did not come back within 30 s");
    if (number <= 242)
        return Outcome(entry, CardFailure::NoReply, minutes, {}, "3.0A",
                       "download broke at chunk 2 of 384");
    return Outcome(entry, CardFailure::NotReached, minutes);
}

} // namespace

ReportContent CommissionedSite(bool chinese) {
    const ReportHeader header{
        .site =
            chinese ? QStringLiteral("北京朝阳停车场 P2") : QStringLiteral("Car park North, P2"),
        .note = chinese ? QStringLiteral("朝阳区建国路 88 号，地下二层入口与出口")
                        : QStringLiteral("88 Harbour Road, entrances and exits of level -2"),
        .technician = chinese ? QStringLiteral("李伟") : QStringLiteral("Li Wei"),
        .programVersion = QStringLiteral("ledcardtool 1.0.0"),
        .made = SiteTime(180),
        .details = {{QStringLiteral("Links"), QStringLiteral("TCP")}}};
    QList<SiteRun> runs;
    SiteRun clock{{QStringLiteral("clock"), QStringLiteral("TCP"), QStringLiteral("window")}, {}};
    // The cards 7, 27, 47 and so on up to 227 miss the clock, 12 in all; the bound of 240 keeps
    // out 247, which would be a thirteenth.
    for (int number = 1; number <= 250; ++number)
        clock.outcomes.append(number % 20 == 7 && number < 240
                                  ? Outcome(SiteCard(number), CardFailure::NoReply, 1)
                                  : Outcome(SiteCard(number), CardFailure::None, 1, "3.0A"));
    runs.append(clock);
    SiteRun message{{QStringLiteral("输出"), QStringLiteral("TCP"), QStringLiteral("window")}, {}};
    // Card 187 missed the clock as well, so it ends up with two reasons for attention, while 50
    // and 51 have one each.
    for (int number = 1; number <= 250; ++number)
        message.outcomes.append(Outcome(SiteCard(number),
                                        number == 50 || number == 51 || number == 187
                                            ? CardFailure::ShortReply
                                            : CardFailure::None,
                                        10));
    runs.append(message);
    // Shared by the rollout and the retry, so that both name the same file, size and hash.
    const ReportRun image{.command = QStringLiteral("UPDATE ALL"),
                          .link = QStringLiteral("TCP"),
                          .origin = QStringLiteral("window"),
                          .files = {{ImageName, 196608, ImageSha256}}};
    SiteRun rollout{image, {}};
    rollout.run.started = SiteTime(20);
    rollout.run.ended = SiteTime(58);
    // Written by hand, so it has to agree with rolloutOutcome: the 11 not updated are the 3 broken
    // downloads and the 8 cards not reached.
    rollout.run.summary = QStringLiteral(
        "app_v3.1B.bin: 230 of 250 running 3.1B; 5 still 3.0A; 4 did not come back; 11 not "
        "updated: 10.0.1.240 (no-reply), 10.0.1.241 (no-reply), 10.0.1.242 (no-reply), "
        "10.0.1.243 to 10.0.1.250 (not reached)");
    // About eight cards a minute by integer division: card 1 falls at minute 21 and card 250 at 21
    // + 31 = 52, inside the run's 20 to 58.
    for (int number = 1; number <= 250; ++number)
        rollout.outcomes.append(rolloutOutcome(number, 21 + number / 8));
    runs.append(rollout);
    // The retry: the cards still on 3.0A and those not reached take it, the others fail again.
    SiteRun retry{image, {}};
    retry.run.summary = QStringLiteral("app_v3.1B.bin: 12 of 20 running 3.1B; 8 not updated");
    // Takes up the 20 cards the rollout left. 231 to 235 and 244 to 250 succeed, which is 12; 236
    // to 239 again do not come back, and 240 to 243 get no connection. Card 243 was not reached
    // the first time and fails here too.
    for (int number = 231; number <= 250; ++number) {
        const QString entry = SiteCard(number);
        if (number <= 235 || number >= 244)
            retry.outcomes.append(
                Outcome(entry, CardFailure::None, 70, "3.1B", "3.0A", "running 3.1B (was 3.0A)"));
        else if (number <= 239)
            retry.outcomes.append(
                Outcome(entry, CardFailure::NotBack, 70, {}, {}, "did not come back within 30 s"));
        else
            retry.outcomes.append(Outcome(entry, CardFailure::NoConnection, 70));
    }
    runs.append(retry);
    SiteRun versions{
        {QStringLiteral("FirmwareVersion"), QStringLiteral("TCP"), QStringLiteral("window")}, {}};
    for (int number = 1; number <= 250; ++number) {
        // The same eight cards that failed the retry. Card 100 is the odd one out: the rollout
        // recorded 3.1B for it, but it reads 3.0A here.
        const bool off = number >= 236 && number <= 243;
        versions.outcomes.append(off ? Outcome(SiteCard(number), CardFailure::NoConnection, 90)
                                     : Outcome(SiteCard(number), CardFailure::None, 90,
                                               number == 100 ? "3.0A" : "3.1B"));
    }
    runs.append(versions);
    return ContentOf(header, runs);
}

QImage PdfPageImage(const QByteArray& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    if (!WriteFileBytes(file, pdf))
        return {};
    QProcess process;
    // Asking for one page with -singlefile keeps the page number out of the output name, so the
    // result is page.png whatever the page.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), QStringLiteral("-singlefile"), file,
                   dir.filePath(QStringLiteral("page"))});
    // False both when pdftoppm could not be started and when it ran longer than 60 seconds, so a
    // machine without the tool gives a null image.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // The picture is loaded into memory here, before the temporary folder is removed on return.
    return QImage(dir.filePath(QStringLiteral("page.png")));
}
