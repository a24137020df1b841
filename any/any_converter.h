// spintap-any: the converter for a controller whose layout is given as a
// code on the command line or learned from it at start.
#pragma once

namespace spintap {

// The options (/steps, /hold, /learn:2p, and the help) are taken out first.
// Of the other arguments, the first that holds a comma is 1P's layout code,
// the second 2P's (ReadLayoutArguments, which also reads a code split at its
// commas); the rest are read as spintap reads its arguments. With one valid
// code both players use it. Without a valid 1P code, 1P's layout is learned
// from its controller after the assignment; 2P's is learned from its own
// where its code is not valid, or where it has none and /learn:2p was given,
// or where 1P's was learned and a press on the 2P controller answers the
// question; otherwise 2P uses 1P's. What was learned is printed with the
// command line that starts with it next time.
int RunAnyConverter(int argc, const char* const* argv);

} // namespace spintap
