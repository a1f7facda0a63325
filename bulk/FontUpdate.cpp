#include "bulk/FontUpdate.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bulk/BulkPort.h"
#include "bulk/UpdateSummary.h"
#include "commands/CommandGuard.h"
#include "protocol/BulkFrames.h"
#include "transport/TimeOfDay.h"
#include "transport/UdpCardLink.h"
#include "transport/WindowPort.h"

namespace {

bool haveDestination(WindowPort& window, const QStringList& hosts) {
    if (hosts.isEmpty()) {
        window.appendLog(QStringLiteral("Font update not started: the IP list is empty, so there "
                                        "is no card to send the fonts to"));
        return false;
    }
    if (hosts.first().trimmed().isEmpty()) {
        window.appendLog(
            QStringLiteral("Font update not started: the first line of the IP list is blank"));
        return false;
    }
    return true;
}

// One file to send: where it is read from, the name the log and the dialog show, its number.
struct FontFile {
    QString path;
    QString name;
    std::uint8_t number;
};

// Sends one file in acknowledged chunks over one link; stops at the first chunk the card does
// not acknowledge, and before the next chunk once the window asks to stop. None when the card
// took the whole file, otherwise why not.
CardFailure sendFontFile(WindowPort& window, BulkPort& port, const QString& destination,
                         const FontFile& font) {
    const QString& name = font.name;
    QFile file(font.path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString text = name + QStringLiteral("文件打开失败!");
        window.appendLog(text);
        window.showMessage(text);
        return CardFailure::NotSent;
    }
    const qint64 size = file.size();
    const int chunks = int(std::max<qint64>((size + MaxFontChunkSize - 1) / MaxFontChunkSize, 1));
    port.showFontFile(QStringLiteral("字库文件：") + name, size);
    UdpCardLink link(window, destination);
    const QString progressUnit = QStringLiteral("chunks of ") + name;
    std::array<std::uint8_t, MaxFontChunkSize> chunk{};
    qint64 acknowledged = 0;
    // The link lets the window handle its events while the chunks go out.
    for (int index = 0;; ++index) {
        if (window.stopRequested()) {
            window.appendLog(QStringLiteral("Stopped before chunk %1 of %2: the rest of it and "
                                            "the files after it were not sent")
                                 .arg(index)
                                 .arg(name));
            return CardFailure::Stopped;
        }
        const qint64 count = file.read(reinterpret_cast<char*>(chunk.data()), chunk.size());
        if (count < 0) {
            window.appendLog(QStringLiteral("%1: read error at chunk %2 (%3); the rest of the "
                                            "file was not sent")
                                 .arg(name)
                                 .arg(index)
                                 .arg(file.errorString()));
            return CardFailure::NotSent;
        }
        const int length =
            BuildFontChunkFrame(index, size, font.number, chunk.data(), static_cast<int>(count));
        const CardReply reply = link.exchange(length);
        if (!reply.answered()) {
            window.appendLog(QStringLiteral("%1: chunk %2 not acknowledged; the rest of the file "
                                            "was not sent")
                                 .arg(name)
                                 .arg(index));
            return reply.failure;
        }
        acknowledged += count;
        port.showFontProgress(acknowledged);
        window.commandProgress(index + 1, chunks, progressUnit);
        // A short chunk ends the file; so does its last full one.
        if (count < MaxFontChunkSize || acknowledged == size)
            return CardFailure::None;
    }
}

// One card: the start line, the files and the end line. Adds the files the card took to
// sentInAll. The card answered when it took every file; otherwise the outcome says why the
// first file it did not take failed, or that it was stopped.
CardOutcome sendToCard(WindowPort& window, BulkPort& port, const QString& host,
                       const QList<FontFile>& files, qsizetype& sentInAll) {
    window.appendLog(QStringLiteral("开始刷新字库-") + TimeOfDay());
    CardFailure failure = CardFailure::None;
    for (const FontFile& file : files) {
        // Checked before the file is opened, so the dialog goes on showing the last file sent.
        if (window.stopRequested()) {
            window.appendLog(QStringLiteral("Stopped before %1: it and the files after it were "
                                            "not sent")
                                 .arg(file.name));
            failure = CardFailure::Stopped;
            break;
        }
        const CardFailure fileFailure = sendFontFile(window, port, host, file);
        if (fileFailure == CardFailure::None)
            ++sentInAll;
        else if (failure == CardFailure::None || fileFailure == CardFailure::Stopped)
            failure = fileFailure;
        if (fileFailure == CardFailure::Stopped)
            break;
    }
    window.appendLog(QStringLiteral("字库刷新结束-") + TimeOfDay());
    return {host, failure};
}

QList<CardOutcome> sendFontFiles(WindowPort& window, BulkPort& port, const QStringList& hosts,
                                 const QString& subject, const QList<FontFile>& files) {
    if (!port.askYesNo(FontUpdateQuestion))
        return {};
    CommandGuard guard(window, QStringLiteral("FontFile Update"));
    if (!guard)
        return {};
    qsizetype sent = 0;
    const QList<CardOutcome> outcomes = ForEachLine(window, hosts, [&](const QString& host) {
        return sendToCard(window, port, host, files, sent);
    });
    LogUpdateSummary(window, subject, hosts, outcomes);
    const bool stopped = outcomes.size() < hosts.size() || outcomes.last().stopped();
    guard.setOutcome(QStringLiteral("%1%2 of %3 files sent")
                         .arg(stopped ? QStringLiteral("stopped; ") : QString())
                         .arg(sent)
                         .arg(files.size() * hosts.size()));
    return outcomes;
}

} // namespace

QList<CardOutcome> UpdateChineseFonts(WindowPort& window, BulkPort& port, const QStringList& hosts,
                                      const QString& folder) {
    if (!haveDestination(window, hosts))
        return {};
    QList<FontFile> files;
    for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i)
        files.append({QDir(folder).filePath(ChineseFontFiles[i]), ChineseFontFiles[i],
                      static_cast<std::uint8_t>(i + 1)});
    return sendFontFiles(window, port, hosts, QStringLiteral("CHINESE"), files);
}

QList<CardOutcome> UpdateUnicodeFont(WindowPort& window, BulkPort& port, const QStringList& hosts,
                                     UnicodeFont font) {
    if (!haveDestination(window, hosts))
        return {};
    const bool dots16 = font == UnicodeFont::Dots16;
    const QString path =
        port.chooseFile(dots16 ? FileDialog::Unicode16Font : FileDialog::Unicode12Font);
    if (path.isEmpty())
        return {};
    return sendFontFiles(window, port, hosts, QFileInfo(path).fileName(),
                         {{path, path, std::uint8_t(dots16 ? 7 : 8)}});
}
