#pragma once

#include <optional>

#include "bulk/FirmwareImage.h"
#include "commands/CommandTargets.h"
#include "transport/FileDigest.h"

class CommandPort;
class WindowPort;

// The firmware dialog's update of one card: announce the image's name ("File OK"), download the
// image and start it ("UPDATE").

// The one card the window's update addresses: the first line of the active list (the IP list
// over TCP, the ID list over serial), with the card address of the first line of the ID list
// (AddressRule::FirstIdLine). An empty IP or ID list (ipLines, targets.idLines) shows a message
// box naming it and gives nothing, whatever the link; a first ID line that is not an integer
// throws ConversionError.
std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines);

// "File OK": takes the image's digest (DigestOfFile) and sends the name frame. Nothing is sent,
// and a log line says why (FirmwareImageProblem), when the image cannot be read, is empty, is too
// large for the download over the card's link or is no longer the image checked. When the card
// answers, logs that it is ready, waits 1500 ms and returns the digest of the image announced;
// otherwise logs "FILENAME Receive Error!" and returns nothing. A stop asked during the wait ends
// it at once, and nothing is returned. Throws FrameError for a name too long for the frame, before
// anything is sent. Takes the command guard.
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
