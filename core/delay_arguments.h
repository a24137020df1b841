// The optional turntable delay and key delay on the command line.
#pragma once

#include <cstdint>

namespace spintap {

struct ParsedDelay {
    std::int32_t value;
    bool valid;
};

// Reads a delay written in ASCII digits alone; the empty text is 0. Anything
// else, a sign, a blank, a unit, a full-width digit, or a number above
// 2147483647, is invalid.
ParsedDelay ParseDelay(const char* text);

struct Delays {
    std::int32_t turntable;
    std::int32_t key;
    // The arguments read as delays, valid or not: 0 (none given, or three
    // or more, which are all ignored), 1 (the turntable's) or 2 (both).
    int read;
};

// Takes the delays from argc and argv, program name included, and prints the
// usage lines or the message for an invalid argument; an invalid delay is 0.
// Three or more arguments are all ignored.
Delays ReadDelayArguments(int argc, const char* const* argv);

} // namespace spintap
