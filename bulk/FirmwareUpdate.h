#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareCheck.h"
#include "commands/CommandTargets.h"
#include "commands/FanOut.h"

class BulkPort;
class CommandPort;
class WindowPort;

// The firmware update of a card: announce the image's name, download the image, start it.

// What tells a file's content apart without reading it: its size and when it was last changed.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified = {};
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

// The stamp as a run's inputs keep it ({"size": bytes, "modified": milliseconds since the epoch,
// left out for a file that is not there}), and back.
QJsonObject InputsOf(const FileStamp& stamp);
FileStamp FileStampFrom(const QJsonObject& inputs);

// An image to send: its full path, and its name without folder, which the name and run frames
// carry; the image as "File OK" announced it, which "UPDATE" checks it still is; and the image as
// it was chosen and checked, which "UPDATE ALL" and sending again check it still is.
struct FirmwareImage {
    QString path;
    QString name;
    std::optional<FileStamp> announced = {};
    std::optional<FileStamp> checked = {};
};

// The image at path; its name is the text after the last "/".
FirmwareImage FirmwareImageAt(const QString& path);

// Shows the firmware open dialog; the chosen image, or nothing when the dialog is cancelled.
std::optional<FirmwareImage> ChooseFirmware(BulkPort& port);

// The one card the window's update addresses: the first line of the active list (the IP list
// over TCP, the ID list over serial), with the card address of the first line of the ID list
// (AddressRule::FirstIdLine). An empty IP or ID list (ipLines, targets.idLines) shows a message
// box naming it and gives nothing, whatever the link; a first ID line that is not an integer
// throws ConversionError.
std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines);

// "File OK": sends the name frame, unless the image is too large for the download over the card's
// link (TooLargeToDownload), which a log line then says. When the card answers, logs that it is
// ready, waits 1500 ms and returns the image's stamp as it was announced; otherwise logs
// "FILENAME Receive Error!" and returns nothing. A stop asked during the wait ends it at once,
// and nothing is returned.
// Throws FrameError for a name too long for the frame, before anything is sent. Takes the command
// guard.
std::optional<FileStamp> AnnounceFirmware(CommandPort& port, const Card& card,
                                          const FirmwareImage& image);

// "UPDATE": downloads the image and, only when every chunk was acknowledged and no stop was asked
// meanwhile, logs that the card runs it and sends the run frame. After a download that did not
// complete, or an image that cannot be opened, it logs that the firmware was not started and
// sends nothing more. An image that changed since "File OK" announced it (image.announced) is
// not sent: "<name> changed after it was announced; announce it again". Returns true when the
// run frame went out. Takes the command guard.
bool UpdateFirmware(CommandPort& port, const Card& card, const FirmwareImage& image);

// Why the image cannot go to cards over the link (linkType): it cannot be opened, is empty, is too
// large for the download (TooLargeToDownload), or changed since it was checked (image.checked);
// empty when it can.
QString FirmwareImageProblem(const FirmwareImage& image, int linkType);

// "UPDATE ALL": an image with a FirmwareImageProblem is refused with that line. Otherwise asks the
// person (EveryCardQuestion: "Send app_v2.bin (64 KiB) to 20 cards over Ethernet and start it on
// each?"); No ends it with nothing sent. Then, under one command guard, each card is served by a
// job of its own: its name frame (whose answer carries the version it runs before), after the
// 1500 ms pause the image and, only after a complete download, the run frame, by the same steps
// as AnnounceFirmware and UpdateFirmware; then, when options.verify, the check that it came back
// running the new firmware (VersionCheckJob, CheckedOutcome), whose detail is logged. Every line
// about one card starts with its entry (CardLines). The cards are served as ServeCards serves
// them (targets.parallel at a time over TCP, one after the other over serial); the log and each
// card's outcome come in list order either way. The card address follows
// AddressRule::FirstIdLine; every card is NotSent when the serial device cannot be opened
// (CannotOpenLine). The progress bar starts at 0 and counts the cards done.
// With options.canary the other cards wait until the first is done, and are not reached when it
// did not take the image (a line says why); after options.maxFailures cards did not take it, the
// cards not yet started are not reached. A card is answered when it took the image: without
// verify, when its run frame went out.
// Once the window asks to stop, no further card is started, and a card whose download was
// stopped part way, or that finished it after the stop, is never started; a card in its pause
// after the name is not sent the image ("Stopped: <name> was not sent"). Ends with the
// FirmwareSummary line (UpdateSummary without verify), named after the image. The run can be
// sent again to other cards of the link, after the same check of the image against the one
// checked now. The run records the image's name, size and SHA-256 (CommandRun::files).
QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, BulkPort& person,
                                             const CommandTargets& targets,
                                             const FirmwareImage& image,
                                             const RolloutOptions& options = {});

// The run of "UPDATE ALL" (its name and inputs, as CommandRun keeps them) sent again with the
// image and options it had; null for any other run.
BulkRepeat RolloutRepeat(const QString& name, const QJsonObject& inputs);
