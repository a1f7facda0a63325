#pragma once

#include <limits>

#include <QHash>
#include <QList>
#include <QString>

#include "report/ReportContent.h"
#include "report/ReportInput.h"

// Builds a report's content from runs and outcomes fed one at a time, keeping only what the
// report shows: each card's last outcome per command kind, its latest version and last answer,
// and each image's attempts per card. A site's whole journal can pass through it without its
// rows being held at once.
class ReportBuilder {
  public:
    explicit ReportBuilder(ReportHeader header);

    // A run whose outcomes follow; returns the number addOutcome names it by (0, 1, ...).
    // The firmware updates (IsFirmwareUpdate) and font updates (IsFontUpdate) are the runs
    // that send an image: the runs of one image (same kind and files: names, sizes, SHA-256) are
    // its rollout and retries.
    int addRun(const ReportRun& run);
    // One card's outcome in the run numbered run. Outcomes come oldest first: a card's later
    // outcome in a kind replaces its earlier one. An outcome outside the header's period, or of
    // no time when the header gives one, is left out; so is one of a run never added.
    void addOutcome(int run, const ReportOutcome& outcome);

    // The content of everything fed so far. The builder is spent.
    ReportContent take();

  private:
    // Times are compared as milliseconds since the epoch, each worked out once: a local time's
    // offset costs a look at the time zone every time it is asked for.
    static constexpr qint64 NoTime = std::numeric_limits<qint64>::min();
    struct Run {
        ReportRun run;
        qsizetype kind = -1;   // in content_.kinds, once an outcome came
        qsizetype image = -1;  // in content_.images, for an image run once an outcome came
        qsizetype send = -1;   // in that image's sends
        qint64 first = NoTime; // of its outcomes
        qint64 last = NoTime;
    };

    bool inPeriod(qint64 at) const;
    qsizetype kindOf(Run& run);
    qsizetype cardOf(const ReportOutcome& outcome);
    void addAttempt(Run& run, const ReportOutcome& outcome, qint64 at);
    // The text kept once however many cards repeat it (a link, a reason, a version).
    QString shared(const QString& text);

    ReportContent content_;
    QList<Run> runs_;
    QHash<QString, qsizetype> kindIndex_;
    QHash<QString, qsizetype> cardIndex_;
    QList<qint64> lastAnswerAt_; // per card
    qint64 since_ = NoTime;
    qint64 until_ = NoTime;
    qint64 first_ = NoTime;
    qint64 last_ = NoTime;
    QHash<QString, qsizetype> imageIndex_;            // by kind, name, size and SHA-256
    QList<QHash<QString, qsizetype>> imageCardIndex_; // per image, by entry
    QHash<QString, QString> texts_;
};

// True for the commands that update a card's firmware: ledcard's "firmware" and the window's
// "UPDATE ALL" and "UPDATE".
bool IsFirmwareUpdate(const QString& command);
// True for the font library updates: ledcard's "fonts" and the window's "FontFile Update".
bool IsFontUpdate(const QString& command);
