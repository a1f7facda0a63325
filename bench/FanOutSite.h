#pragma once

// A site of `cards` cards, one in ten silent, sent one message `rounds` times from a window with
// the site's journal and from one without, each alone in a process of its own (SiteWindow), in
// turn, each with the marks in the IP list and the cards table open, and once from a plain loop
// that serves the same cards one after the other. Prints the ratio of the journal on to off
// (goal: at most 1.05), of the window to the loop (goal: at most 1/8), the longest stand-still of
// the event loop (goal: under 100 ms) and each window's resident memory after the first round
// and after the last (goal: within 5 MB), with the heap in use beside it. With fullLogPane, each
// window's log pane is full before the first round (SiteWindow). Returns the process's exit
// status.
int FanOutSite(int argc, char** argv, int cards, int rounds, bool fullLogPane);
