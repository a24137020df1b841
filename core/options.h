// The command-line options: "/name:value" anywhere among the arguments, the
// name in any case. A program says which options it takes; one that takes
// none (spintap, spintap-combo) reads every argument as it always has.
#pragma once

#include "platter.h"

#include <cstddef>
#include <cstdint>

namespace spintap {

// The options, by their row in the table (core/options.cpp).
enum OptionIndex : int {
    kOptionSteps, // /steps:T, the platter's steps to a press
    kOptionHold,  // /hold:H, the samples its key stays down after its last move
    kOptionLearn, // /learn:2p, spintap-any learns 2P's layout with no question
};
constexpr int kOptionCount = 3;

constexpr unsigned OptionBit(OptionIndex option) {
    return 1u << static_cast<unsigned>(option);
}
constexpr unsigned kFeelOptions = OptionBit(kOptionSteps) | OptionBit(kOptionHold);

// What a program takes on its command line besides its delays: a set of
// OptionBits, and the lines of its help (null-terminated), printed for "/?",
// "-?", "/h" or "/help" in any case. A program with no options has no help:
// those are ordinary arguments there.
struct ProgramOptions {
    unsigned options;
    const char* const* help;
};
constexpr ProgramOptions kNoOptions{0, nullptr};

// spintap-analog's: the platter's feel.
extern const ProgramOptions kAnalogOptions;

enum class OptionGiven : std::uint8_t {
    No,    // not on the command line: its default is used
    Valid, // its value is used
    Bad,   // with a bad value, told: its default is used
};

// What the command line said: the help asked for, or each option's value in
// use, the given one or the default.
struct Options {
    bool help;
    OptionGiven given[kOptionCount];   // the first time each was given; later ones are ignored
    std::int32_t values[kOptionCount]; // a word option: 1 given, 0 not
};

// More arguments than a Windows command line can hold (32767 characters, a
// blank between two arguments).
constexpr int kArgumentLimit = 16384;

// The arguments once the options are taken out, the program's name first,
// in their order; argv[argc] is null. argv points into `kept`, or at the
// command line itself where nothing was taken out. Never copied, since argv
// may point into it.
struct OtherArguments {
    int argc;
    const char* const* argv;
    const char* kept[kArgumentLimit + 1];

    OtherArguments() = default;
    OtherArguments(const OtherArguments&) = delete;
    OtherArguments& operator=(const OtherArguments&) = delete;
};

// Reads the options among argc and argv (program name first) that `taken`
// holds, and gives the other arguments in `others`. Where the help is asked
// for, prints nothing and gives help true (`others` is then not filled).
// Otherwise prints a line for each bad value (its default is used) and for
// each option given again (ignored), in the order of the arguments. An
// argument that starts with '/' and names no option taken stays an
// argument; so does every argument of a program that takes no options, or
// of a command line longer than kArgumentLimit.
Options ReadOptions(int argc, const char* const* argv, unsigned taken, OtherArguments& others);

// Prints a program's help, a line at a time.
void PrintHelp(const char* const* lines);

// The platter's feel the options give, and whether /steps or /hold was given
// at all, valid or not.
PlatterFeel FeelOf(const Options& options);
bool FeelGiven(const Options& options);

// The options validly given that a later start repeats, in the table's
// order, each after a blank as typed ("/steps:3 /hold:150" as
// " /steps:3 /hold:150"), their values as used; "" where there are none. The
// text is cut to fit `size` bytes, its terminator included.
void FormatRepeatedOptions(const Options& options, char* text, std::size_t size);

} // namespace spintap
