#pragma once

#include <functional>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "bulk/BulkPort.h"
#include "commands/CommandPort.h"

// What the benchmarks share: a window that only keeps the event loop turning, a person who
// answers the font update, test data, the simulator, and a probe of the window's liveliness.

class BenchWindow : public CommandPort {
  public:
    // Receives every log line, when set.
    std::function<void(const QString&)> onLog;

    void appendLog(const QString& line) override {
        if (onLog)
            onLog(line);
    }
    void setCaption(const QString&) override {}
    void processPendingEvents() override;
    void showMessage(const QString& text) override;
    void setProgress(int) override {}
};

// Says Yes; the benchmarks name their files, so no dialog is answered.
class BenchPort : public BulkPort {
  public:
    bool askYesNo(const QString&, Answer) override { return true; }
    QString chooseFile(FileDialog) override { return {}; }
    void showFontFile(const QString&, qint64) override {}
    void showFontProgress(qint64 acknowledged) override { acknowledged_ = acknowledged; }
    qint64 acknowledged() const { return acknowledged_; }

  private:
    qint64 acknowledged_ = 0;
};

// How long a run over many cards took, and how many of its cards answered.
struct CardsRun {
    double seconds = 0;
    qsizetype answered = 0;
};
CardsRun TimeCards(const std::function<QList<CardOutcome>()>& run);

// Simulated cards 127.0.<network>.1 to .<count>, each answering every frame delayMs late: their
// hosts, and the arguments that start them in cardsim.
struct LateCards {
    QStringList hosts;
    QStringList arguments;
};
LateCards LateCardsOn(int network, int count, int delayMs);

QByteArray TestData(int size);
// The middle of the values (the upper one of the two middle ones of an even count).
double Median(QList<double> values);
bool WriteTestFile(const QString& path, const QByteArray& bytes);

// Starts cardsim (CARDSIM, or the one built with the benchmarks) with the given arguments in
// the environment given, and waits for it to be ready.
bool StartSimulator(
    QProcess& process, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
void StopSimulator(QProcess& process);

// The longest the window's event loop went without turning while the probe ran: a timer asks
// to fire every millisecond, and the longest gap between two of its ticks is kept.
class EventGapProbe {
  public:
    EventGapProbe();
    void start();
    // The longest gap in milliseconds since start().
    double stop();

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestNs_ = 0;
};

// A process's resident memory in KiB, from /proc/<pid>/status: this process's by default.
long ResidentKiB(qint64 pid = 0);
