#pragma once

#include <optional>

#include <QProcess>
#include <QString>

// One window of the site run (FanOutSite), alone in a process of its own so that the memory it
// holds is its own: the window of the settings file and IP list in the working folder, with the
// site's journal there or with none, shown, with its marks in the IP list and its cards table
// open, sorted by outcome; with fullLogPane, its log pane holds as many lines as it keeps
// (LogPane::MaxLogLines) before the first round, lines of the length a round writes.

// The child's side: once its window is shown it says "ready"; then each line that comes on
// standard input sends one message from the window to every card of its IP list (SendFromWindow)
// and is answered with the line "SECONDS LONGEST-STAND-STILL-MS RESIDENT-KIB HEAP-KIB
// LOG-PANE-LINES", HEAP-KIB being what the program's allocations hold of the heap; at
// the end of input the child answers "not-answered N", the rows of its cards table that show a
// card that did not answer, and ends.
int SiteWindow(int argc, char** argv, bool journal, bool fullLogPane);

// One round as the child reports it.
struct SiteRound {
    double seconds = 0;
    double longestGapMs = 0;
    long residentKiB = 0;
    long heapKiB = 0;
    int logLines = 0;
};

// The site run's side: starts this program again as the child, in the folder, and asks it for
// rounds. Its errors go to this program's.
class SiteWindowProcess {
  public:
    SiteWindowProcess(const QString& folder, bool journal, bool fullLogPane);
    ~SiteWindowProcess();
    SiteWindowProcess(const SiteWindowProcess&) = delete;
    SiteWindowProcess& operator=(const SiteWindowProcess&) = delete;

    // One round; nothing when the child did not answer it.
    std::optional<SiteRound> round();
    // Ends the child: the cards its table shows as not answering, or -1 when it did not say.
    int finish();

  private:
    QByteArray answer();

    QProcess process_;
    bool ready_ = false;
};
