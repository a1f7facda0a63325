#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QEvent;

// The start of a window's program, timed up to its window painted: the child watches its window
// (FirstPaint) and says "painted" on its standard output, with whatever else it has to say after
// it on the same line, once the window has been painted whole, and ends.
class FirstPaint : public QObject {
  public:
    // said: what follows "painted" on the line, worked out once the window has been painted.
    explicit FirstPaint(std::function<QString()> said = {}) : said_(std::move(said)) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<QString()> said_;
    bool painted_ = false;
};

// Milliseconds from starting the program with the arguments, in the folder (the working folder
// when empty), to the line that says its window was painted, whose rest goes to said; negative
// when it failed. Its errors go to this program's.
double MsToFirstPaint(const QString& program, const QStringList& arguments,
                      const QString& folder = {}, QByteArray* said = nullptr);

// The milliseconds of two kinds of start, measured side by side: first, then second, runs times.
struct StartsInTurn {
    QList<double> first;
    QList<double> second;
};
// Runs the two starts in turn; nothing, after a line on this program's errors, as soon as a child
// did not start and end (a negative time).
std::optional<StartsInTurn> TimeStartsInTurn(int runs, const std::function<double()>& first,
                                             const std::function<double()>& second);
