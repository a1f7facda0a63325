#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// An option a benchmark takes: its name without the dashes ("rounds"), the placeholder of its
// value ("N"; null for a flag), which is a whole number of at least 1, and what it does.
struct BenchOption {
    const char* name;
    const char* value;
    const char* help;
};

// A benchmark's command line, read before anything runs. --help or -h prints the usage (the
// line "Usage: <program> [options]", what the benchmark measures and its options) on stdout
// and ends the program with 0, having run nothing. An option it does not know, an option without
// its value or with one that is no whole number of at least 1, a value given to a flag, or an
// operand it does not take prints why, and where the usage is, on stderr and ends the program
// with 2.
class BenchCommandLine {
  public:
    // about: what the benchmark measures and what it reports, lines ending in a line feed;
    // operand: the placeholder of the one operand it takes ("RUNS"), or null for none.
    BenchCommandLine(int argc, char** argv, const char* about,
                     std::initializer_list<BenchOption> options = {},
                     const char* operand = nullptr);

    bool has(const char* name) const;
    // The option's value; fallback when it was not given.
    int count(const char* name, int fallback) const;
    // The operand, a whole number of at least 1 as well; fallback when it was not given.
    int operandCount(int fallback) const;

  private:
    [[noreturn]] void refuse(const std::string& why) const;
    int countOf(const std::string& what, const std::string& text) const;

    std::string program_;
    std::map<std::string, int> given_;
    int operand_ = 0;
};
