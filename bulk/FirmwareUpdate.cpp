#include "bulk/FirmwareUpdate.h"

#include <QFile>
#include <QFileInfo>

#include "bulk/BulkPort.h"
#include "commands/CommandGuard.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "transport/Delay.h"
#include "transport/MultiFrameDownload.h"
#include "transport/SendReceiveData.h"
#include "transport/WindowPort.h"

namespace {
constexpr std::uint32_t ReadyPauseMs = 1500;

CardReply sendNameFrame(WindowPort& window, const Card& card, std::uint8_t command,
                        const QString& name) {
    return SendReceiveData(window, card.link, SendFirmwareName(card.address, command, name));
}

// The name frame and, when the card takes the name, the pause before the download; the name
// frame's reply.
CardReply announce(WindowPort& window, const Card& card, const FirmwareImage& image) {
    const CardReply reply = sendNameFrame(window, card, CmdFirmwareName, image.name);
    if (!reply.answered()) {
        window.appendLog(QStringLiteral("FILENAME Receive Error!"));
        return reply;
    }
    window.appendLog(QStringLiteral("Filename ok, Ready to Update Hardware Version"));
    Delay(window, ReadyPauseMs);
    return reply;
}

// The download and, after a complete one, the run frame; what came of the download.
CardReply update(WindowPort& window, const Card& card, const FirmwareImage& image) {
    if (!QFile(image.path).open(QIODevice::ReadOnly)) {
        window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                        "firmware was not started")
                             .arg(image.path));
        return {.failure = CardFailure::NotSent};
    }
    const CardReply download =
        SendReceiveDataMultiFrame(window, card.link, card.address, CmdFirmwareData, image.path);
    if (!download.answered()) {
        window.appendLog(QStringLiteral("The download of %1 did not complete: the firmware was "
                                        "not started")
                             .arg(image.name));
        return download;
    }
    window.appendLog(QStringLiteral("Download APP finishied,Now App Running..."));
    sendNameFrame(window, card, CmdFirmwareRun, image.name);
    return download;
}
// An image too large for the download over the link is refused before its name goes out, which
// would announce an image that never follows.
bool imageFits(WindowPort& window, const FirmwareImage& image, int linkType) {
    const qint64 size = QFileInfo(image.path).size();
    if (size <= MaxDownloadSize(linkType))
        return true;
    window.appendLog(QStringLiteral("%1 is %2 bytes long; at most %3 bytes can be sent over this "
                                    "link, so nothing was sent")
                         .arg(image.name)
                         .arg(size)
                         .arg(MaxDownloadSize(linkType)));
    return false;
}
} // namespace

FirmwareImage FirmwareImageAt(const QString& path) {
    return {path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

std::optional<FirmwareImage> ChooseFirmware(BulkPort& port) {
    const QString path = port.chooseFile(FileDialog::FirmwareImage);
    if (path.isEmpty())
        return std::nullopt;
    return FirmwareImageAt(path);
}

std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines) {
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
    return CardFor(targets, targets.lines.first(), AddressRule::FirstIdLine);
}

bool AnnounceFirmware(WindowPort& window, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("File OK"));
    if (!guard)
        return false;
    if (!imageFits(window, image, card.link.type)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return false;
    }
    if (!announce(window, card, image).answered()) {
        guard.setOutcome(QStringLiteral("no answer"));
        return false;
    }
    guard.setOutcome(QStringLiteral("the card is ready for %1").arg(image.name));
    return true;
}

bool UpdateFirmware(WindowPort& window, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("UPDATE"));
    if (!guard)
        return false;
    if (!update(window, card, image).answered()) {
        guard.setOutcome(QStringLiteral("the firmware was not started"));
        return false;
    }
    guard.setOutcome(QStringLiteral("%1 downloaded and started").arg(image.name));
    return true;
}

QList<CardOutcome> UpdateFirmwareOnEveryCard(WindowPort& window, const CommandTargets& targets,
                                             const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("UPDATE"));
    if (!guard)
        return {};
    if (!imageFits(window, image, targets.link)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    const QList<CardOutcome> outcomes =
        ForEachLine(window, targets.lines, [&](const QString& line) {
            const Card card = CardFor(targets, line, AddressRule::FirstIdLine);
            const CardReply name = announce(window, card, image);
            if (!name.answered())
                return CardOutcome{line, name.failure};
            return CardOutcome{line, update(window, card, image).failure};
        });
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
