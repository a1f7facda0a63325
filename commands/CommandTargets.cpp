#include "commands/CommandTargets.h"

#include <algorithm>

#include "settings/Settings.h"
#include "transport/Limits.h"

CommandTargets ActiveTargets(const SettingsRecord& settings, const QStringList& ipLines,
                             const QStringList& idLines) {
    const bool ethernet = settings.ComType == LinkTcp;
    return {ethernet ? LinkTcp : LinkSerial, ethernet ? ipLines : idLines, settings.ComSelect,
            BaudRate(settings.ComBaud), std::clamp(settings.FanOutParallel, 1, MaxParallelCards)};
}

int BaudRate(int baudIndex) {
    const bool known = baudIndex >= 0 && baudIndex < static_cast<int>(BaudTable.size());
    return known ? BaudTable[baudIndex] : 0;
}
