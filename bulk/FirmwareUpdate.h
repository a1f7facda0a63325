#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

class BulkPort;
class WindowPort;
struct SettingsRecord;

// The firmware update of one card: announce the image's name, download the image, start it.

// The chosen image: its full path, and its name without folder, which the name and run frames
// carry. Both keep the last choice for the whole run.
extern QString firmwarePath;
extern QString firmwareName;

// Shows the firmware open dialog; on a choice sets firmwarePath and firmwareName (the text after
// the last "/") and returns true. A cancelled dialog changes nothing.
bool ChooseFirmware(BulkPort& port);

// The one card the update addresses: over TCP (ComType 1) the host at the first line of the IP
// list, otherwise the serial port; the card address is the first line of the ID list in both.
struct FirmwareTarget {
    int link = 0;
    int port = 0;
    int baud = 0;
    QString host;
    std::uint8_t address = 0;
};

// The target the settings and lists name. An empty IP or ID list shows a message box naming it
// and gives nothing; a first ID line that is not an integer throws ConversionError.
std::optional<FirmwareTarget> FirmwareTargetFor(WindowPort& window, const SettingsRecord& settings,
                                                const QStringList& ipLines,
                                                const QStringList& idLines);

// "File OK": sends the name frame. When the card answers, logs that it is ready, waits 1500 ms
// and returns true; otherwise logs "FILENAME Receive Error!" and returns false. Throws FrameError
// for a name too long for the frame, before anything is sent. Takes the command guard.
bool AnnounceFirmware(WindowPort& window, const FirmwareTarget& target, const QString& name);

// "UPDATE": downloads the image and, only when every chunk was acknowledged, logs that the card
// runs it and sends the run frame. After a download that did not complete, or an image that
// cannot be opened, it logs that the firmware was not started and sends nothing more. Returns
// true when the run frame was sent. Takes the command guard.
bool UpdateFirmware(WindowPort& window, const FirmwareTarget& target, const QString& path,
                    const QString& name);
