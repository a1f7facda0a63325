#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "transport/FileDigest.h"
#include "transport/Limits.h"

class BulkPort;

// A firmware image: which file it is, and what is known of its bytes.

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

// Why the image cannot go to a card over the link type, in the words the window and ledcard
// both use; empty when it can. digest: what the file holds now (DigestOfFile), nothing when it
// cannot be read.
//   "Firmware image <path> is <size> bytes long; at most ... so nothing was sent"
//       (TooLargeToDownload; told by the file's size, read or not)
//   "Firmware image <path> cannot be opened: nothing sent"
//   "Firmware image <path> is empty: nothing sent"
//   "<name> changed since it was chosen: choose it again; nothing sent" (not image.checked)
QString FirmwareImageProblem(const FirmwareImage& image, const std::optional<FileDigest>& digest,
                             LinkType linkType);

// The image as its file holds it now, read once.
struct FirmwareContent {
    QByteArray bytes = {};
    // The digest of bytes; nothing when the file was not read.
    std::optional<FileDigest> digest = {};
    // Why it cannot go to every card (FirmwareImageProblem); empty when it can.
    QString problem = {};
};

// Reads the image for the cards over the link type; one too large for the download is not read.
FirmwareContent ReadFirmwareImage(const FirmwareImage& image, LinkType linkType);

// The image's name with its digest, as the summary of a run names what it sent:
// "app_v2.bin (SHA-256 9f86d0...)".
QString ImageWithDigest(const QString& name, const FileDigest& digest);

// The image at path; its name is the text after the last "/".
FirmwareImage FirmwareImageAt(const QString& path);

// Shows the firmware open dialog; the chosen image, or nothing when the dialog is cancelled.
std::optional<FirmwareImage> ChooseFirmware(BulkPort& port);

// The image as a run's inputs keep it: where it is, its name and, once checked, its digest.
QJsonObject ImageInputs(const FirmwareImage& image);
// The image the inputs keep, with its checked digest.
FirmwareImage ImageFromInputs(const QJsonObject& inputs);
