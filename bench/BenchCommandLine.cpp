/*
 * Turns argv into checked numbers while the object is being built, so code that gets past the
 * constructor can call has, count and operandCount without handling errors. The constructor goes
 * over the words twice, first for help and then to fill given_ and operand_. Numbers go through
 * countOf, which hands a bad one to refuse; refuse exits the process, so a benchmark should build
 * this object before it starts anything that needs cleaning up.
 */
#include "BenchCommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::string usageLine(const std::string& program, const std::vector<BenchOption>& options,
                      const char* operand) {
    std::string line = "Usage: " + program;
    if (!options.empty())
        line += " [options]";
    if (operand)
        line += std::string(" [") + operand + "]";
    return line + "\n";
}

} // namespace

BenchCommandLine::BenchCommandLine(int argc, char** argv, const char* about,
                                   std::initializer_list<BenchOption> options,
                                   const char* operand) {
    const std::vector<BenchOption> known(options);
    program_ = argc > 0 ? argv[0] : "bench";
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
    // name. This comes before the parsing because refuse prints program_.
    program_ = program_.substr(program_.find_last_of('/') + 1);
    // Help has its own pass so that it wins over a mistake earlier on the line: "--bogus --help"
    // prints the usage and exits with 0.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            std::string text = usageLine(program_, known, operand) + about;
            text += "\nOptions:\n  --help\n      show this text and exit, running nothing\n";
            for (const BenchOption& option : known)
                text += std::string("  --") + option.name +
                        (option.value ? std::string(" ") + option.value : std::string()) +
                        "\n      " + option.help + "\n";
            std::fputs(text.c_str(), stdout);
            std::exit(0);
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind('-', 0) != 0) {
            // operand_ stays 0 until an operand is read and countOf returns at least 1, so a
            // nonzero value here means a second operand.
            if (!operand || operand_ != 0)
                refuse("it takes no operand \"" + word + "\"");
            operand_ = countOf(operand, word);
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(2, equals == std::string::npos ? equals : equals - 2);
        // The "--" test is needed because name merely drops two characters: without it "-xrounds"
        // would match "rounds".
        const auto option = std::find_if(known.begin(), known.end(), [&](const BenchOption& o) {
            return word.rfind("--", 0) == 0 && name == o.name;
        });
        if (option == known.end())
            refuse("unknown option " + word.substr(0, equals));
        if (!option->value) {
            if (equals != std::string::npos)
                refuse("--" + name + " takes no value");
            // The 0 is a mere marker, as has() looks for the key alone. An option given twice
            // keeps its last value.
            given_[name] = 0;
        } else if (equals != std::string::npos) {
            given_[name] = countOf("--" + name, word.substr(equals + 1));
        } else if (i + 1 < argc) {
            // The next word is taken as the value even if it starts with a dash, so "--rounds -5"
            // fails in countOf instead of being read as an option.
            given_[name] = countOf("--" + name, argv[++i]);
        } else {
            refuse("--" + name + " needs a value");
        }
    }
}

bool BenchCommandLine::has(const char* name) const {
    return given_.count(name) != 0;
}

int BenchCommandLine::count(const char* name, int fallback) const {
    const auto found = given_.find(name);
    return found == given_.end() ? fallback : found->second;
}

int BenchCommandLine::operandCount(int fallback) const {
    return operand_ == 0 ? fallback : operand_;
}

int BenchCommandLine::countOf(const std::string& what, const std::string& text) const {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x. A number
    // too large for long comes back as LONG_MAX and fails the upper bound, which also keeps the
    // cast to int in range.
    if (text.empty() || *end != '\0' || value < 1 || value > 1000000000)
        refuse(what + " takes a whole number of at least 1, not \"" + text + "\"");
    return int(value);
}

void BenchCommandLine::refuse(const std::string& why) const {
    std::fprintf(stderr, "%s: %s\nTry \"%s --help\".\n", program_.c_str(), why.c_str(),
                 program_.c_str());
    std::exit(2);
}
