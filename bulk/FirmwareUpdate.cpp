#include "bulk/FirmwareUpdate.h"

#include <QFile>

#include "bulk/BulkPort.h"
#include "commands/CommandGuard.h"
#include "commands/CommandTargets.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "protocol/IntegerText.h"
#include "settings/Settings.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/MultiFrameDownload.h"
#include "transport/SendReceiveData.h"
#include "transport/WindowPort.h"

QString firmwarePath;
QString firmwareName;

namespace {
constexpr std::uint32_t ReadyPauseMs = 1500;

int sendNameFrame(WindowPort& window, const FirmwareTarget& target, std::uint8_t command,
                  const QString& name) {
    const int length = SendFirmwareName(target.address, command, name);
    return SendReceiveData(window, target.port, target.baud, target.host, target.link, length);
}
} // namespace

bool ChooseFirmware(BulkPort& port) {
    const QString path = port.chooseFile(FileDialog::FirmwareImage);
    if (path.isEmpty())
        return false;
    firmwarePath = path;
    firmwareName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return true;
}

std::optional<FirmwareTarget> FirmwareTargetFor(WindowPort& window, const SettingsRecord& settings,
                                                const QStringList& ipLines,
                                                const QStringList& idLines) {
    for (const auto& [lines, what] : {std::pair{&ipLines, "IP list"}, {&idLines, "ID list"}}) {
        if (lines->isEmpty()) {
            window.showMessage(QStringLiteral("The %1 is empty: the firmware update takes its "
                                              "card from the first line of the IP list and the "
                                              "card address from the first line of the ID list.")
                                   .arg(QLatin1String(what)));
            return std::nullopt;
        }
    }
    const CommandTargets link = ActiveTargets(settings, ipLines, idLines);
    return FirmwareTarget{link.link, link.port, link.baud, ipLines.first(),
                          static_cast<std::uint8_t>(IntegerFromText(idLines.first()))};
}

bool AnnounceFirmware(WindowPort& window, const FirmwareTarget& target, const QString& name) {
    CommandGuard guard(window, QStringLiteral("File OK"));
    if (!guard)
        return false;
    if (sendNameFrame(window, target, CmdFirmwareName, name) < MinimumReplySize) {
        window.appendLog(QStringLiteral("FILENAME Receive Error!"));
        guard.setOutcome(QStringLiteral("no answer"));
        return false;
    }
    window.appendLog(QStringLiteral("Filename ok, Ready to Update Hardware Version"));
    Delay(window, ReadyPauseMs);
    guard.setOutcome(QStringLiteral("the card is ready for %1").arg(name));
    return true;
}

bool UpdateFirmware(WindowPort& window, const FirmwareTarget& target, const QString& path,
                    const QString& name) {
    CommandGuard guard(window, QStringLiteral("UPDATE"));
    if (!guard)
        return false;
    guard.setOutcome(QStringLiteral("the firmware was not started"));
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                        "firmware was not started")
                             .arg(path));
        return false;
    }
    const int count = SendReceiveDataMultiFrame(window, target.port, target.baud, target.address,
                                                target.host, target.link, CmdFirmwareData, path);
    if (count < MinimumReplySize) {
        window.appendLog(QStringLiteral("The download of %1 did not complete: the firmware was "
                                        "not started")
                             .arg(name));
        return false;
    }
    window.appendLog(QStringLiteral("Download APP finishied,Now App Running..."));
    sendNameFrame(window, target, CmdFirmwareRun, name);
    guard.setOutcome(QStringLiteral("%1 downloaded and started").arg(name));
    return true;
}
