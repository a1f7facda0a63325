#include "bulk/FirmwareUpdate.h"

#include <memory>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include "bulk/BulkPort.h"
#include "bulk/UpdateSummary.h"
#include "commands/CommandGuard.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "transport/Delay.h"
#include "transport/MultiFrameDownload.h"
#include "transport/SendReceiveData.h"
#include "transport/TcpExchange.h"
#include "transport/WindowPort.h"

namespace {
constexpr std::uint32_t ReadyPauseMs = 1500;

CardReply sendNameFrame(WindowPort& window, const Card& card, std::uint8_t command,
                        const QString& name) {
    return SendReceiveData(window, card.link, SendFirmwareName(card.address, command, name));
}

// Logs what the card made of the name frame; true when it took the name.
bool takeName(WindowPort& window, const CardReply& reply) {
    if (!reply.answered()) {
        window.appendLog(QStringLiteral("FILENAME Receive Error!"));
        return false;
    }
    window.appendLog(QStringLiteral("Filename ok, Ready to Update Hardware Version"));
    return true;
}

// The name frame and, when the card takes the name, the pause before the download; the name
// frame's reply.
CardReply announce(WindowPort& window, const Card& card, const FirmwareImage& image) {
    const CardReply reply = sendNameFrame(window, card, CmdFirmwareName, image.name);
    if (takeName(window, reply))
        Delay(window, ReadyPauseMs);
    return reply;
}

bool imageOpens(WindowPort& window, const FirmwareImage& image) {
    if (QFile(image.path).open(QIODevice::ReadOnly))
        return true;
    window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                    "firmware was not started")
                         .arg(image.path));
    return false;
}

// After the download: true, with the line that says so, when the card may be told to start the
// image. A download that did not complete, or a stop asked meanwhile, leaves it unstarted.
bool mayStart(WindowPort& window, const FirmwareImage& image, const CardReply& download) {
    if (!download.answered()) {
        window.appendLog(QStringLiteral("The download of %1 did not complete: the firmware was "
                                        "not started")
                             .arg(image.name));
        return false;
    }
    if (window.stopRequested()) {
        window.appendLog(QStringLiteral("Stopped: %1 was downloaded but the firmware was not "
                                        "started")
                             .arg(image.name));
        return false;
    }
    window.appendLog(QStringLiteral("Download APP finishied,Now App Running..."));
    return true;
}

// The card is updated once its run frame went out; the card may restart before it answers.
CardFailure afterRunFrame(const CardReply& run) {
    const bool sent = run.failure != CardFailure::NotSent &&
                      run.failure != CardFailure::NoConnection &&
                      run.failure != CardFailure::Stopped;
    return sent ? CardFailure::None : run.failure;
}

// The download and, after a complete one, the run frame; none when the run frame went out,
// otherwise why the firmware was not started.
CardFailure update(WindowPort& window, const Card& card, const FirmwareImage& image) {
    if (!imageOpens(window, image))
        return CardFailure::NotSent;
    const CardReply download =
        SendReceiveDataMultiFrame(window, card.link, card.address, CmdFirmwareData, image.path);
    if (!mayStart(window, image, download))
        return download.answered() ? CardFailure::Stopped : download.failure;
    return afterRunFrame(sendNameFrame(window, card, CmdFirmwareRun, image.name));
}

// One card's name frame, pause, download and run frame over TCP, step by step, so that several
// cards can be updated at once; the same frames, checks and lines as announce and update give.
class FirmwareJob : public CardJob {
  public:
    FirmwareJob(WindowPort& window, const Card& card, const FirmwareImage& image)
        : window_(window), card_(card), image_(image) {
        exchange_ = frameJob(CmdFirmwareName);
    }

    bool advance() override {
        switch (step_) {
        case Step::Name:
            if (!exchange_->advance())
                return false;
            if (const CardReply name = takeExchange(); !takeName(window_, name))
                return over(name.failure);
            pause_.setRemainingTime(ReadyPauseMs, Qt::PreciseTimer);
            step_ = Step::Pause;
            [[fallthrough]];
        case Step::Pause:
            if (!pause_.hasExpired())
                return false;
            if (!imageOpens(window_, image_))
                return over(CardFailure::NotSent);
            download_ = std::make_unique<TcpDownloadJob>(window_, card_.link, card_.address,
                                                         CmdFirmwareData, image_.path);
            step_ = Step::Download;
            [[fallthrough]];
        case Step::Download: {
            if (!download_->advance())
                return false;
            const CardReply download = download_->reply();
            download_.reset();
            if (!mayStart(window_, image_, download))
                return over(download.answered() ? CardFailure::Stopped : download.failure);
            exchange_ = frameJob(CmdFirmwareRun);
            step_ = Step::Run;
            [[fallthrough]];
        }
        case Step::Run:
            if (!exchange_->advance())
                return false;
            return over(afterRunFrame(takeExchange()));
        case Step::Over:
            break;
        }
        return true;
    }

    CardFailure failure() const { return failure_; }

  private:
    enum class Step { Name, Pause, Download, Run, Over };

    std::unique_ptr<TcpExchangeJob> frameJob(std::uint8_t command) const {
        const int length = SendFirmwareName(card_.address, command, image_.name);
        return std::make_unique<TcpExchangeJob>(card_.link.host, BuiltFrame(length));
    }
    CardReply takeExchange() {
        const CardReply reply = TakeTcpResult(window_, card_.link.host, exchange_->frame(),
                                              exchange_->result(), card_.link.dumpFrames);
        exchange_.reset();
        return reply;
    }
    bool over(CardFailure failure) {
        failure_ = failure;
        step_ = Step::Over;
        return true;
    }

    WindowPort& window_;
    const Card card_;
    const FirmwareImage image_;
    Step step_ = Step::Name;
    std::unique_ptr<TcpExchangeJob> exchange_;
    std::unique_ptr<TcpDownloadJob> download_;
    QDeadlineTimer pause_;
    CardFailure failure_ = CardFailure::NoReply;
};

// An image too large for the download over the link is refused before its name goes out, which
// would announce an image that never follows.
bool imageFits(WindowPort& window, const FirmwareImage& image, int linkType) {
    const qint64 size = QFileInfo(image.path).size();
    if (size <= MaxDownloadSize(linkType))
        return true;
    window.appendLog(QStringLiteral("%1 is %2 bytes long; at most %3 bytes can be sent over this "
                                    "link, so nothing was sent")
                         .arg(image.name)
                         .arg(size)
                         .arg(MaxDownloadSize(linkType)));
    return false;
}
} // namespace

FirmwareImage FirmwareImageAt(const QString& path) {
    return {path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

std::optional<FirmwareImage> ChooseFirmware(BulkPort& port) {
    const QString path = port.chooseFile(FileDialog::FirmwareImage);
    if (path.isEmpty())
        return std::nullopt;
    return FirmwareImageAt(path);
}

std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines) {
    for (const auto& [lines, what] :
         {std::pair{&ipLines, "IP list"}, {&targets.idLines, "ID list"}}) {
        if (lines->isEmpty()) {
            window.showMessage(QStringLiteral("The %1 is empty: the firmware update takes its "
                                              "card from the first line of the IP list and the "
                                              "card address from the first line of the ID list.")
                                   .arg(QLatin1String(what)));
            return std::nullopt;
        }
    }
    return CardFor(targets, targets.lines.first(), AddressRule::FirstIdLine);
}

bool AnnounceFirmware(WindowPort& window, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("File OK"));
    if (!guard)
        return false;
    if (!imageFits(window, image, card.link.type)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return false;
    }
    if (!announce(window, card, image).answered()) {
        guard.setOutcome(QStringLiteral("no answer"));
        return false;
    }
    guard.setOutcome(QStringLiteral("the card is ready for %1").arg(image.name));
    return true;
}

bool UpdateFirmware(WindowPort& window, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("UPDATE"));
    if (!guard)
        return false;
    if (update(window, card, image) != CardFailure::None) {
        guard.setOutcome(QStringLiteral("the firmware was not started"));
        return false;
    }
    guard.setOutcome(QStringLiteral("%1 downloaded and started").arg(image.name));
    return true;
}

QList<CardOutcome> UpdateFirmwareOnEveryCard(WindowPort& window, const CommandTargets& targets,
                                             const FirmwareImage& image) {
    CommandGuard guard(window, QStringLiteral("UPDATE ALL"));
    if (!guard)
        return {};
    if (!imageFits(window, image, targets.link)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    QList<CardOutcome> outcomes;
    if (targets.link == LinkTcp) {
        outcomes = ForEachLineInParallel(
            window, targets.lines, targets.parallel,
            [&](const QString& line, WindowPort& cardWindow) {
                return std::make_unique<FirmwareJob>(
                    cardWindow, CardFor(targets, line, AddressRule::FirstIdLine), image);
            },
            [](const QString& line, CardJob& job, WindowPort&) {
                return CardOutcome{line, static_cast<FirmwareJob&>(job).failure()};
            });
    } else if (!SerialDeviceReady(window, targets)) {
        outcomes = NoneSent(window, targets.lines);
    } else {
        outcomes = ForEachLine(window, targets.lines, [&](const QString& line) {
            const Card card = CardFor(targets, line, AddressRule::FirstIdLine);
            const CardReply name = announce(window, card, image);
            if (!name.answered())
                return CardOutcome{line, name.failure};
            return CardOutcome{line, update(window, card, image)};
        });
    }
    LogUpdateSummary(window, image.name, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
