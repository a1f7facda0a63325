#include "bulk/FontUpdate.h"

#include <array>
#include <cstdint>

#include <QFile>
#include <QTime>

#include "bulk/BulkPort.h"
#include "commands/CommandGuard.h"
#include "protocol/BulkFrames.h"
#include "transport/UdpCardLink.h"
#include "transport/WindowPort.h"

namespace {

QString timeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

bool haveDestination(WindowPort& window, const QStringList& ipLines) {
    if (!ipLines.isEmpty())
        return true;
    window.appendLog(QStringLiteral("Font update not started: the IP list is empty, so there is "
                                    "no card to send the fonts to"));
    return false;
}

// Sends one file in acknowledged chunks over one link; stops at the first chunk the card does
// not acknowledge. True when every chunk was acknowledged.
bool sendFontFile(WindowPort& window, BulkPort& port, const QString& destination,
                  const QString& name, std::uint8_t fileNumber) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString text = name + QStringLiteral("文件打开失败!");
        window.appendLog(text);
        window.showMessage(text);
        return false;
    }
    const qint64 size = file.size();
    port.showFontFile(QStringLiteral("字库文件：") + name, size);
    UdpCardLink link(window, destination);
    std::array<std::uint8_t, MaxFontChunkSize> chunk{};
    qint64 acknowledged = 0;
    // The link lets the window handle its events once per chunk.
    for (int index = 0;; ++index) {
        const qint64 count = file.read(reinterpret_cast<char*>(chunk.data()), chunk.size());
        if (count < 0) {
            window.appendLog(QStringLiteral("%1: read error at chunk %2 (%3); the rest of the "
                                            "file was not sent")
                                 .arg(name)
                                 .arg(index)
                                 .arg(file.errorString()));
            return false;
        }
        const int length =
            BuildFontChunkFrame(index, size, fileNumber, chunk.data(), static_cast<int>(count));
        if (link.exchange(length) != 1) {
            window.appendLog(QStringLiteral("%1: chunk %2 not acknowledged; the rest of the file "
                                            "was not sent")
                                 .arg(name)
                                 .arg(index));
            return false;
        }
        acknowledged += count;
        port.showFontProgress(acknowledged);
        // A short chunk ends the file; so does its last full one.
        if (count < MaxFontChunkSize || acknowledged == size)
            return true;
    }
}

struct FontFile {
    QString name;
    std::uint8_t number;
};

bool sendFontFiles(WindowPort& window, BulkPort& port, const QStringList& ipLines,
                   const QList<FontFile>& files) {
    if (!port.askYesNo(FontUpdateQuestion))
        return false;
    const CommandGuard guard(window, QStringLiteral("FontFile Update"));
    if (!guard)
        return false;
    window.appendLog(QStringLiteral("开始刷新字库-") + timeOfDay());
    bool everyFileSent = true;
    for (const FontFile& file : files)
        everyFileSent &= sendFontFile(window, port, ipLines.first(), file.name, file.number);
    window.appendLog(QStringLiteral("字库刷新结束-") + timeOfDay());
    return everyFileSent;
}

} // namespace

bool UpdateChineseFonts(WindowPort& window, BulkPort& port, const QStringList& ipLines) {
    if (!haveDestination(window, ipLines))
        return false;
    QList<FontFile> files;
    for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i)
        files.append({ChineseFontFiles[i], static_cast<std::uint8_t>(i + 1)});
    return sendFontFiles(window, port, ipLines, files);
}

bool UpdateUnicodeFont(WindowPort& window, BulkPort& port, const QStringList& ipLines,
                       UnicodeFont font) {
    if (!haveDestination(window, ipLines))
        return false;
    const bool dots16 = font == UnicodeFont::Dots16;
    const QString path =
        port.chooseFile(dots16 ? FileDialog::Unicode16Font : FileDialog::Unicode12Font);
    if (path.isEmpty())
        return false;
    return sendFontFiles(window, port, ipLines, {{path, std::uint8_t(dots16 ? 7 : 8)}});
}
