#pragma once

// A site of `cards` cards, one in ten silent, sent one message from the window `rounds` times
// with the marks in the IP list and the cards table open, against a plain loop that serves the
// same cards one after the other. Prints the ratio (goal: at most 1/8), the longest stand-still
// of the event loop (goal: under 100 ms) and the resident memory after the first round and after
// the last (goal: within 20 MB). Returns the process's exit status.
int FanOutSite(int argc, char** argv, int cards, int rounds);
