#pragma once

class TForm1;

// One message from the window to every card of its IP list, as its Send button sends it: how
// long it took, and the longest the event loop stood still meanwhile.
struct WindowRun {
    double longestGapMs = 0;
    double seconds = 0;
};
WindowRun SendFromWindow(TForm1& window);
