#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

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

// An image to send: its full path, and its name without folder, which the name and run frames
// carry; and the image as "File OK" announced it, which "UPDATE" checks it still is.
struct FirmwareImage {
    QString path;
    QString name;
    std::optional<FileStamp> announced = {};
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

// "UPDATE ALL": both steps for every card of the targets under one command guard: a card that
// takes the name gets, after the 1500 ms pause, the image and, only after a complete download,
// the run frame, each card by the same job steps as AnnounceFirmware and UpdateFirmware serve
// it. The cards are served as ServeCards serves them (targets.parallel at a time over TCP, one
// after the other over serial); the log and each card's outcome come in list order either way.
// The card address follows AddressRule::FirstIdLine. An image too large for the download is
// refused with a log line before any card is sent to, and so is every card when the serial
// device cannot be opened (CannotOpenLine). A card is answered (updated) when its run frame
// went out.
// Once the window asks to stop, no further card is started, and a card whose download was
// stopped part way, or that finished it after the stop, is never started; a card in its pause
// after the name is not sent the image ("Stopped: <name> was not sent"). Ends with the
// UpdateSummary line, named after the image.
QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, const CommandTargets& targets,
                                             const FirmwareImage& image);
