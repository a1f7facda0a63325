/*
 * Updates one card in two commands that the caller runs in turn: the first announces the image's
 * name, the second downloads the image and starts it. Nothing is kept here between them, so the
 * digest the first returns reaches the second only through image.announced, which the caller fills
 * in. Each command takes its own guard, makes its checks, runs one job through RunJob and turns
 * the job's result into the guard's outcome.
 */
#include "bulk/FirmwareUpdate.h"

#include "bulk/FirmwareJobs.h"
#include "bulk/RunFiles.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "transport/LinkSession.h"
#include "transport/MultiFrameDownload.h"

namespace {

// The image's bytes for its download, read once; nothing, with a line, when it cannot be read or
// is no longer the image announced, so that what a card was told to expect is what it gets.
std::optional<QByteArray> announcedBytes(WindowPort& window, const FirmwareImage& image,
                                         LinkType linkType) {
    DownloadFile file = ReadDownloadFile(image.path, linkType);
    // A refusal carries its own log line, so it is handled before missing bytes, which are
    // reported as a file that cannot be opened.
    if (!file.refusal.isEmpty()) {
        window.appendLog(file.refusal);
        return std::nullopt;
    }
    if (!file.bytes) {
        window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                        "firmware was not started")
                             .arg(image.path));
        return std::nullopt;
    }
    // Without an announced digest there is nothing to compare with, and the bytes go out as read.
    if (image.announced && DigestOf(*file.bytes) != *image.announced) {
        window.appendLog(
            QStringLiteral("%1 changed after it was announced; announce it again").arg(image.name));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// The targets of a command for one card.
CommandTargets oneCard(const Card& card) {
    // Members not named here, such as idLines and parallel, keep their defaults.
    return {.link = card.link.type,
            .lines = {card.entry},
            .device = card.link.device,
            .baud = card.link.baud,
            .dumpFrames = card.link.dumpFrames};
}
} // namespace

std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines) {
    // The IP list comes first, so when both lists are empty the one message names the IP list.
    for (const auto& [lines, what] :
         {std::pair{&ipLines, "IP list"}, {&targets.idLines, "ID list"}}) {
        if (lines->isEmpty()) {
            window.showMessage(QStringLiteral("The %1 is empty: the firmware update takes its "
                                              "card from the first line of the IP list and the "
                                              "card address from the first line of the ID list.")
                                   .arg(QLatin1String(what)));
            return std::nullopt;
        }
    }
    // first() needs a non-empty list: targets.lines must be one of the two lists checked above, as
    // it is not checked itself.
    return CardFor(targets, targets.lines.first(), AddressRule::FirstIdLine);
}

std::optional<FileDigest> AnnounceFirmware(CommandPort& port, const Card& card,
                                           const FirmwareImage& image) {
    // The digest is taken as the name goes out: "UPDATE" sends only the bytes it names.
    const std::optional<FileDigest> digest = DigestOfFile(image.path);
    CommandGuard guard(port, {.name = QStringLiteral("File OK"),
                              .targets = oneCard(card),
                              .inputs = ImageInputs(image),
                              .files = {RunFileOf(image.name, digest)}});
    if (!guard)
        return std::nullopt;
    // The guard is already held here, so a refused image still leaves an outcome on the command.
    if (const QString problem = FirmwareImageProblem(image, digest, card.link.type);
        !problem.isEmpty()) {
        port.appendLog(problem);
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return std::nullopt;
    }
    AnnounceJob announce(port, card, image);
    RunJob(port, announce);
    // A missing answer is tested before a stop, so a run with both ends as "no answer".
    if (!announce.reply().answered()) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "no answer"));
        return std::nullopt;
    }
    if (announce.stopped()) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "stopped"));
        return std::nullopt;
    }
    guard.setOutcome({QT_TRANSLATE_NOOP("Outcome", "the card is ready for %1"), {image.name}});
    // This is the digest taken before the name went out, not a new reading, so a later change to
    // the file shows as a mismatch in announcedBytes.
    return digest;
}

bool UpdateFirmware(CommandPort& port, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(port, {.name = QStringLiteral("UPDATE"),
                              .targets = oneCard(card),
                              .inputs = ImageInputs(image),
                              .files = {RunFileOf(image.name, image.announced)}});
    if (!guard)
        return false;
    const std::optional<QByteArray> bytes = announcedBytes(port, image, card.link.type);
    if (!bytes) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "the firmware was not started"));
        return false;
    }
    // The card is const, so its link is replaced in a copy; declared before the job, the copy and
    // the bytes outlive it.
    Card held = card;
    held.link = WithHeldLine(card.link);
    UpdateJob update(port, held, image, *bytes);
    RunJob(port, update);
    // Every kind of failure gives the same outcome text, and the caller sees only false.
    if (update.failure() != CardFailure::None) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "the firmware was not started"));
        return false;
    }
    guard.setOutcome({QT_TRANSLATE_NOOP("Outcome", "%1 downloaded and started"), {image.name}});
    return true;
}
