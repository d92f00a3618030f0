#pragma once
// The command line of a baker: options with values, flags and plain arguments, and the one way
// every baker reports a failure (its name, the cause, exit status 1; 2 for a usage error).

#include "platform/core/Error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace tools {

class CommandLine {
public:
    struct UsageError {};

    CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Moves to the next argument; false after the last.
    bool next() {
        if (++index_ >= argc_) return false;
        current_ = argv_[index_];
        return true;
    }
    const std::string& arg() const { return current_; }
    bool isOption() const { return !current_.empty() && current_[0] == '-'; }
    // The value after the current option.
    std::string value() {
        if (index_ + 1 >= argc_) throw platform::Error("", "option " + current_ + " needs a value");
        return argv_[++index_];
    }
    int intValue() {
        const std::string v = value();
        try {
            std::size_t used = 0;
            const int n = std::stoi(v, &used);
            if (used == v.size()) return n;
        } catch (const std::exception&) {
        }
        throw platform::Error("", "option " + current_ + " needs a whole number, not '" + v + "'");
    }

private:
    int argc_;
    char** argv_;
    int index_ = 0;
    std::string current_;
};

// Runs a baker's body; a thrown UsageError prints the usage.
inline int runBaker(const char* name, const char* usage, const std::function<void()>& body) {
    try {
        body();
        return EXIT_SUCCESS;
    } catch (const CommandLine::UsageError&) {
        std::fprintf(stderr, "usage: %s %s\n", name, usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return EXIT_FAILURE;
    }
}

} // namespace tools
