#include "bulk/FontUpdate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "bulk/BulkPort.h"
#include "bulk/CardLines.h"
#include "bulk/EveryCardQuestion.h"
#include "bulk/RunFiles.h"
#include "bulk/UpdateSummary.h"
#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "transport/FileDigest.h"
#include "transport/LogTime.h"
#include "transport/UdpCardLink.h"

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

// The font dialog of a run. It shows the file and the bytes acknowledged of the first card not yet
// done with, so that when several cards are served at once its bar follows one card instead of
// jumping between them; each card's latest file and progress are kept for when its turn comes.
class FontDialog {
  public:
    FontDialog(BulkPort& person, qsizetype cards) : person_(person), cards_(cards) {}

    void showFile(int card, const QString& file, qint64 size) {
        cards_[card] = {file, size, 0};
        if (card == turn_)
            person_.showFontFile(file, size);
    }
    void showProgress(int card, qint64 acknowledged) {
        cards_[card].acknowledged = acknowledged;
        if (card == turn_)
            person_.showFontProgress(acknowledged);
    }
    // The card is done with: the dialog goes on with the next card, as far as it has come.
    void cardDone(int card) {
        turn_ = card + 1;
        if (turn_ >= cards_.size() || cards_[turn_].file.isEmpty())
            return;
        const Shown& next = cards_[turn_];
        person_.showFontFile(next.file, next.size);
        person_.showFontProgress(next.acknowledged);
    }

  private:
    struct Shown {
        QString file;
        qint64 size = 0;
        qint64 acknowledged = 0;
    };
    BulkPort& person_;
    QList<Shown> cards_;
    int turn_ = 0;
};

// One file sent to one card in acknowledged chunks over a link of its own; it stops at the first
// chunk the card does not acknowledge, and before the next chunk once the window asks to stop.
class FontFileJob : public CardJob {
  public:
    FontFileJob(WindowPort& window, FontDialog& dialog, int card, const QString& host,
                const FontFile& font)
        : window_(window), dialog_(dialog), card_(card), font_(font), file_(font.path),
          link_(window, host), progressUnit_(QStringLiteral("chunks of ") + font.name) {
        if (!file_.open(QIODevice::ReadOnly)) {
            const QString text = font.name + QStringLiteral("文件打开失败!");
            window.appendLog(text);
            window.showMessage(text);
            end(CardFailure::NotSent);
            return;
        }
        size_ = file_.size();
        chunks_ = int(std::max<qint64>((size_ + MaxFontChunkSize - 1) / MaxFontChunkSize, 1));
        dialog.showFile(card, font.name, size_);
        sendChunk();
    }

    // Once a chunk is acknowledged the next goes out, and its answer is awaited.
    bool advance() override {
        if (!over_ && link_.advance())
            takeAnswer();
        return over_;
    }
    QDeadlineTimer wakeBy() const override { return link_.wakeBy(); }
    JobWaitsFor waitsFor() const override { return link_.waitsFor(); }
    // None when the card took the whole file, otherwise why not.
    CardFailure failure() const { return failure_; }

  private:
    void sendChunk() {
        if (window_.stopRequested()) {
            window_.appendLog(QStringLiteral("Stopped before chunk %1 of %2: the rest of it and "
                                             "the files after it were not sent")
                                  .arg(index_)
                                  .arg(font_.name));
            return end(CardFailure::Stopped);
        }
        count_ = file_.read(reinterpret_cast<char*>(chunk_.data()), chunk_.size());
        if (count_ < 0) {
            window_.appendLog(QStringLiteral("%1: read error at chunk %2 (%3); the rest of the "
                                             "file was not sent")
                                  .arg(font_.name)
                                  .arg(index_)
                                  .arg(file_.errorString()));
            return end(CardFailure::NotSent);
        }
        const int length = BuildFontChunkFrame(index_, size_, font_.number, chunk_.data(),
                                               static_cast<int>(count_));
        link_.send(BuiltFrame(length));
    }

    void takeAnswer() {
        const CardReply& reply = link_.reply();
        if (!reply.answered()) {
            window_.appendLog(QStringLiteral("%1: chunk %2 not acknowledged; the rest of the "
                                             "file was not sent")
                                  .arg(font_.name)
                                  .arg(index_));
            return end(reply.failure);
        }
        acknowledged_ += count_;
        dialog_.showProgress(card_, acknowledged_);
        window_.commandProgress(index_ + 1, chunks_, progressUnit_);
        // A short chunk ends the file; so does its last full one.
        if (count_ < MaxFontChunkSize || acknowledged_ == size_)
            return end(CardFailure::None);
        ++index_;
        sendChunk();
    }

    void end(CardFailure failure) {
        failure_ = failure;
        over_ = true;
    }

    WindowPort& window_;
    FontDialog& dialog_;
    const int card_;
    const FontFile font_;
    QFile file_;
    UdpCardLink link_;
    const QString progressUnit_;
    qint64 size_ = 0;
    int chunks_ = 0;
    int index_ = 0;
    std::array<std::uint8_t, MaxFontChunkSize> chunk_{};
    qint64 count_ = 0;
    qint64 acknowledged_ = 0;
    bool over_ = false;
    CardFailure failure_ = CardFailure::NoReply;
};

// One card: the start line, the files one after the other and the end line. Adds the files the
// card took to sentInAll. The card answered when it took every file; otherwise the outcome says
// why the first file it did not take failed, or that it was stopped.
class FontCardJob : public CardJob {
  public:
    // card: its place in the list. leadLines: each line starts with the card's entry
    // (CardLines), as in a run of several cards.
    FontCardJob(WindowPort& window, FontDialog& dialog, int card, const QString& host,
                const QList<FontFile>& files, qsizetype& sentInAll, bool leadLines)
        : lines_(leadLines ? std::make_unique<CardLines>(window, host) : nullptr),
          window_(lines_ ? *lines_ : window), dialog_(dialog), card_(card), host_(host),
          files_(files), sentInAll_(sentInAll) {
        window_.appendLog(QStringLiteral("开始刷新字库-") + TimeOfDay());
        nextFile();
    }

    bool advance() override {
        while (file_ && file_->advance()) {
            const CardFailure fileFailure = file_->failure();
            if (fileFailure == CardFailure::None)
                ++sentInAll_;
            else if (failure_ == CardFailure::None || fileFailure == CardFailure::Stopped)
                failure_ = fileFailure;
            if (fileFailure == CardFailure::Stopped)
                finish();
            else
                nextFile();
        }
        return !file_;
    }
    QDeadlineTimer wakeBy() const override {
        return file_ ? file_->wakeBy() : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    JobWaitsFor waitsFor() const override { return file_ ? file_->waitsFor() : TimeOnly; }
    CardFailure failure() const { return failure_; }
    int card() const { return card_; }

  private:
    void nextFile() {
        if (next_ == files_.size())
            return finish();
        // Checked before the file is opened, so the dialog goes on showing the last file sent.
        if (window_.stopRequested()) {
            window_.appendLog(QStringLiteral("Stopped before %1: it and the files after it were "
                                             "not sent")
                                  .arg(files_[next_].name));
            failure_ = CardFailure::Stopped;
            return finish();
        }
        file_ = std::make_unique<FontFileJob>(window_, dialog_, card_, host_, files_[next_++]);
    }

    void finish() {
        file_.reset();
        window_.appendLog(QStringLiteral("字库刷新结束-") + TimeOfDay());
    }

    const std::unique_ptr<CardLines> lines_;
    WindowPort& window_;
    FontDialog& dialog_;
    const int card_;
    const QString host_;
    const QList<FontFile>& files_;
    qsizetype& sentInAll_;
    qsizetype next_ = 0;
    std::unique_ptr<FontFileJob> file_;
    CardFailure failure_ = CardFailure::None;
};

// The files as they are now; nothing for one that cannot be read.
QList<std::optional<FileDigest>> digestsOf(const QList<FontFile>& files) {
    QList<std::optional<FileDigest>> digests;
    for (const FontFile& file : files)
        digests.append(DigestOfFile(file.path));
    return digests;
}

// The question before the files go: one card gets the update's own; several are told what goes
// where.
QString fontQuestion(const CommandTargets& targets, const QList<FontFile>& files) {
    if (targets.lines.size() == 1)
        return FontUpdateQuestion;
    qint64 size = 0;
    for (const FontFile& file : files)
        size += std::max<qint64>(QFileInfo(file.path).size(), 0);
    const QString names = files.size() == 1 ? QFileInfo(files.first().name).fileName()
                                            : QStringLiteral("the %1 font files").arg(files.size());
    return EveryCardQuestion(names, size, targets);
}

const QString FontUpdateName = QStringLiteral("FontFile Update");

// The run's inputs: the subject its summary names, and each file with its digest as sent.
QJsonObject fontInputs(const QString& subject, const QList<FontFile>& files,
                       const QList<std::optional<FileDigest>>& digests) {
    QJsonArray sent;
    for (qsizetype i = 0; i < files.size(); ++i)
        sent.append(QJsonObject{{"path", files[i].path},
                                {"name", files[i].name},
                                {"number", files[i].number},
                                {"digest", InputsOf(digests.value(i))}});
    return {{"subject", subject}, {"files", sent}};
}

QList<RunFile> runFilesOf(const QList<FontFile>& files,
                          const QList<std::optional<FileDigest>>& digests) {
    QList<RunFile> recorded;
    for (qsizetype i = 0; i < files.size(); ++i)
        recorded.append(RunFileOf(QFileInfo(files[i].name).fileName(), digests.value(i)));
    return recorded;
}

// Sends the files to each card of hosts, `parallel` cards at a time. sentBefore: the files as an
// earlier run sent them, when this one sends them again; a file changed since is not sent.
QList<CardOutcome> sendFontFiles(CommandPort& port, BulkPort& person, const QStringList& hosts,
                                 int parallel, const QString& subject, const QList<FontFile>& files,
                                 const QList<std::optional<FileDigest>>& sentBefore = {}) {
    if (!sentBefore.isEmpty() && digestsOf(files) != sentBefore) {
        port.appendLog(
            QStringLiteral("%1: a file changed since it was sent; nothing sent").arg(subject));
        return {};
    }
    const CommandTargets targets{.link = LinkType::Udp, .lines = hosts, .parallel = parallel};
    // The update of the first card only is asked as the dialog always asked it; several cards
    // are sent to only when the person says Yes, not by Enter.
    if (!person.askYesNo(fontQuestion(targets, files),
                         hosts.size() == 1 ? Answer::Yes : Answer::No))
        return {};
    const QList<std::optional<FileDigest>> digests =
        sentBefore.isEmpty() ? digestsOf(files) : sentBefore;
    CommandGuard guard(port, {.name = FontUpdateName,
                              .targets = targets,
                              .inputs = fontInputs(subject, files, digests),
                              .files = runFilesOf(files, digests)});
    if (!guard)
        return {};
    qsizetype sent = 0;
    FontDialog dialog(person, hosts.size());
    // Cards are started in list order.
    int started = 0;
    const QList<CardOutcome> outcomes = ServeCards<FontCardJob>(
        port, targets,
        {.start =
             [&](const Card& card, WindowPort& cardWindow) {
                 return std::make_unique<FontCardJob>(cardWindow, dialog, started++, card.entry,
                                                      files, sent, hosts.size() > 1);
             },
         .finish =
             [&dialog](const Card& card, FontCardJob& job, WindowPort&) {
                 dialog.cardDone(job.card());
                 return CardOutcome{card.entry, job.failure()};
             }});
    // The summary belongs to an update of several cards, which counts cards; one card's lines
    // say it all, and its outcome counts its files.
    if (hosts.size() > 1) {
        LogUpdateSummary(port, subject, hosts, outcomes);
        guard.setOutcome(UpdateOutcome(hosts, outcomes));
        return outcomes;
    }
    const bool stopped = StoppedShort(outcomes, hosts.size());
    guard.setOutcome(ShownText::Counted(
        int(files.size()), stopped ? "stopped; %1 of %n file sent" : "%1 of %n file sent",
        stopped ? QT_TRANSLATE_N_NOOP("Outcome", "stopped; %1 of %n files sent")
                : QT_TRANSLATE_N_NOOP("Outcome", "%1 of %n files sent"),
        {QString::number(sent)}));
    return outcomes;
}

} // namespace

QList<CardOutcome> UpdateChineseFonts(CommandPort& port, BulkPort& person, const QStringList& hosts,
                                      int parallel, const QString& folder) {
    if (!haveDestination(port, hosts))
        return {};
    QList<FontFile> files;
    for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i)
        files.append({QDir(folder).filePath(ChineseFontFiles[i]), ChineseFontFiles[i],
                      static_cast<std::uint8_t>(i + 1)});
    return sendFontFiles(port, person, hosts, parallel, QStringLiteral("CHINESE"), files);
}

QList<CardOutcome> UpdateUnicodeFont(CommandPort& port, BulkPort& person, const QStringList& hosts,
                                     int parallel, UnicodeFont font, const QString& path) {
    if (!haveDestination(port, hosts))
        return {};
    const std::uint8_t number = font == UnicodeFont::Dots16 ? 7 : 8;
    return sendFontFiles(port, person, hosts, parallel, QFileInfo(path).fileName(),
                         {{path, path, number}});
}

std::optional<QString> ChooseUnicodeFont(WindowPort& window, BulkPort& person,
                                         const QStringList& hosts, UnicodeFont font) {
    if (!haveDestination(window, hosts))
        return std::nullopt;
    const QString path = person.chooseFile(font == UnicodeFont::Dots16 ? FileDialog::Unicode16Font
                                                                       : FileDialog::Unicode12Font);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

BulkRepeat FontRepeat(const QString& name, const QJsonObject& inputs) {
    if (name != FontUpdateName)
        return nullptr;
    const QString subject = inputs["subject"].toString();
    QList<FontFile> files;
    QList<std::optional<FileDigest>> digests;
    for (const QJsonValue& sent : inputs["files"].toArray()) {
        const QJsonObject file = sent.toObject();
        files.append({file["path"].toString(), file["name"].toString(),
                      static_cast<std::uint8_t>(file["number"].toInt())});
        digests.append(FileDigestFrom(file["digest"]));
    }
    // A record without files would otherwise send nothing as if sent for the first time.
    if (files.isEmpty())
        return nullptr;
    return BulkRepeat([subject, files, digests](CommandPort& port, BulkPort& person,
                                                const CommandTargets& cards, const RepeatChoices&) {
        return sendFontFiles(port, person, cards.lines, cards.parallel, subject, files, digests);
    });
}
