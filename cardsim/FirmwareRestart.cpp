/*
 * Rebuilds a firmware image in memory from acknowledged chunks and, on the run frame, switches the
 * version and starts the silent time. total_ carries the state: -1 means no image is under way,
 * and chunk 0 sets it. The new version is stored at once, but Card answers nothing while
 * restarting() holds, so no reply shows it early.
 */
#include "cardsim/FirmwareRestart.h"

#include <QRegularExpression>

#include "cardsim/Downloads.h"
#include "cardsim/TransferKind.h"

namespace {
constexpr std::uint8_t FirmwareRunCommand = 0xFA;
} // namespace

std::optional<FirmwareVersion> VersionInImage(const QByteArray& image) {
    const qsizetype at = image.indexOf(VersionMarker);
    if (at < 0)
        return std::nullopt;
    // There is no end anchor because other image bytes may follow the version: "3.1Bxyz" gives 3
    // and 0x1B.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.([0-9A-Fa-f]{1,2})"));
    // sizeof counts the terminating zero of the marker, hence the 1 taken off. Eight characters
    // are enough for the longest form, such as "255.FF".
    const QString text =
        QString::fromLatin1(image.mid(at + qsizetype(sizeof VersionMarker) - 1, 8));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(1).toInt() > 255)
        return std::nullopt;
    return FirmwareVersion{std::uint8_t(match.captured(1).toInt()),
                           std::uint8_t(match.captured(2).toInt(nullptr, 16))};
}

FirmwareRestart::FirmwareRestart(FirmwareVersion version, RestartPlan plan)
    : running_(version), plan_(plan), backAt_(QDeadlineTimer(0)) {}

void FirmwareRestart::acknowledged(const ReceivedFrame& frame) {
    if (frame.command == FirmwareRunCommand) {
        if (total_ < 0 || received_ < total_)
            return;
        // The run frame of a whole image: the card restarts into it.
        if (!plan_.keepVersion)
            running_ = VersionInImage(image_).value_or(plan_.versionAfter.value_or(running_));
        backAt_.setRemainingTime(plan_.ms, Qt::PreciseTimer);
        // Forgetting the image makes a repeated run frame do nothing until a new chunk 0 starts
        // another transfer.
        total_ = -1;
        image_.clear();
        return;
    }
    if (transferKind(frame) != TransferKind::Firmware)
        return;
    if (frame.index == 0) {
        total_ = std::min<qint64>(frame.totalLength, Downloads::MaxFileSize);
        chunkSize_ = frame.payload.size();
        received_ = 0;
        image_ = QByteArray(total_, '\0');
    }
    const qint64 offset = qint64(frame.index) * chunkSize_;
    if (total_ < 0 || offset + frame.payload.size() > total_)
        return;
    // Exactly as many bytes are replaced as the payload holds, so the image keeps its length and
    // later offsets stay right.
    image_.replace(offset, frame.payload.size(), frame.payload);
    received_ += frame.payload.size();
}
