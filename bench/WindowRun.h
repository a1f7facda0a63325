#pragma once

#include <QString>
#include <QStringList>

class TForm1;

// Writes a site for the window into the working folder: its IP list of hosts, and a settings file
// for Ethernet, 16 cards at a time. Returns the settings file's path; empty when it failed.
QString WriteWindowSite(const QStringList& hosts);

// One message from the window to every card of its IP list, as its Send button sends it: how
// long it took, and the longest the event loop stood still meanwhile.
struct WindowRun {
    double longestGapMs = 0;
    double seconds = 0;
};
WindowRun SendFromWindow(TForm1& window);
