// spintap-any's command line: which arguments are the players' layout codes
// and which are read as delays, as every program reads them.
#pragma once

#include "controller_layout.h"
#include "types.h"

namespace spintap {

// The arguments read as delays, as ReadDelayArguments takes them: argc
// counts them all, the program's name first; argv keeps the name and the
// first three others, more than ReadDelayArguments ever reads.
struct DelayArguments {
    int argc;
    const char* argv[4];
};

enum class CodeGiven : std::uint8_t {
    None,    // no code for this player
    Valid,   // its layout is read from it
    Invalid, // given, but not a valid code
};

struct LayoutArguments {
    CodeGiven codes[kPlayerCount];          // 1P first
    ControllerLayout layouts[kPlayerCount]; // where the code is valid
    DelayArguments delays;
};

// Sorts the arguments (argv[0], the program's own path, is never a code).
// The first argument holding a comma (IsLayoutCode: a full-width one
// too) is 1P's code, the second 2P's; any further one is a delay argument
// like the others. Where no argument holds
// a comma, a code split at its commas is read back, as PowerShell passes an
// unquoted one on: when the first ten of the last twenty arguments, joined
// with commas, are a valid code, the twenty are two codes (1P's, then 2P's,
// which may not be valid); or else when the last ten are one, they are 1P's;
// the arguments before the codes are the delays.
void ReadLayoutArguments(int argc, const char* const* argv, LayoutArguments& read);

} // namespace spintap
