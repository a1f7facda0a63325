#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareCheck.h"
#include "commands/CommandTargets.h"
#include "commands/FanOut.h"
#include "transport/FileDigest.h"

class BulkPort;
class CommandPort;
class WindowPort;

// The firmware update of a card: announce the image's name, download the image, start it.

// An image to send: its full path, and its name without folder, which the name and run frames
// carry; the image as "File OK" announced it, which "UPDATE" sends only while the file still
// holds it; and the image as it was chosen and checked, which "File OK", "UPDATE ALL" and sending
// again send only while the file still holds it. Each is the file's size and SHA-256.
struct FirmwareImage {
    QString path;
    QString name;
    std::optional<FileDigest> announced = {};
    std::optional<FileDigest> checked = {};
};

// The image as its file holds it now, read once.
struct FirmwareContent {
    QByteArray bytes = {};
    // The digest of bytes; nothing when the file was not read.
    std::optional<FileDigest> digest = {};
    // Why it cannot go to every card; empty when it can.
    QString problem = {};
};

// Reads the image for the cards over the link type. The problem is that it cannot be opened, is
// empty, is too large for the download (TooLargeToDownload; it is then not read), or is no longer
// the image checked (image.checked): "<name> changed since it was chosen: choose it again;
// nothing sent".
FirmwareContent ReadFirmwareImage(const FirmwareImage& image, int linkType);

// The image's name with its digest, as the summary of a run names what it sent:
// "app_v2.bin (SHA-256 9f86d0...)".
QString ImageWithDigest(const QString& name, const FileDigest& digest);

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

// "File OK": takes the image's digest (DigestOfFile) and sends the name frame. Nothing is sent,
// and a log line says why, when the image cannot be read, is no longer the image checked
// (image.checked: "<name> changed since it was chosen: choose it again; nothing sent") or is too
// large for the download over the card's link (TooLargeToDownload). When the card answers, logs
// that it is ready, waits 1500 ms and returns the digest of the image announced; otherwise logs
// "FILENAME Receive Error!" and returns nothing. A stop asked during the wait ends it at once,
// and nothing is returned.
// Throws FrameError for a name too long for the frame, before anything is sent. Takes the command
// guard.
std::optional<FileDigest> AnnounceFirmware(CommandPort& port, const Card& card,
                                           const FirmwareImage& image);

// "UPDATE": reads the image once and sends every chunk from what it read, so that the card gets
// exactly those bytes whatever happens to the file meanwhile; then, only when every chunk was
// acknowledged and no stop was asked meanwhile, logs that the card runs it and sends the run
// frame. Bytes whose digest is not the one "File OK" announced (image.announced) are not sent:
// "<name> changed after it was announced; announce it again". After a download that did not
// complete, or an image that cannot be read, it logs that the firmware was not started and sends
// nothing more. Returns true when the run frame went out. Takes the command guard.
bool UpdateFirmware(CommandPort& port, const Card& card, const FirmwareImage& image);

// "UPDATE ALL": reads the image once (ReadFirmwareImage); one with a problem is refused with
// that line. Otherwise asks the person (EveryCardQuestion: "Send app_v2.bin (64 KiB) to 20 cards
// over Ethernet and start it on each?"); No ends it with nothing sent. Then, under one command
// guard, each card is served by a job of its own: its name frame (whose answer carries the
// version it runs before), after the 1500 ms pause the image and, only after a complete download,
// the run frame, by the same steps as AnnounceFirmware and UpdateFirmware. Every card is sent the
// bytes read at the start, which is the image its name announced, whatever happens to the file
// meanwhile. Then, when options.verify, the check that it came back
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
// FirmwareSummary line (UpdateSummary without verify), naming the image with its digest
// (ImageWithDigest). The run can be sent again to other cards of the link, after the same check
// of the image against the one sent now. The run records the image's name, size and SHA-256
// (CommandRun::files).
QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, BulkPort& person,
                                             const CommandTargets& targets,
                                             const FirmwareImage& image,
                                             const RolloutOptions& options = {});

// The run of "UPDATE ALL" (its name and inputs, as CommandRun keeps them) sent again with the
// image and options it had; null for any other run.
BulkRepeat RolloutRepeat(const QString& name, const QJsonObject& inputs);
