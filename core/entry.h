// The program's top-level sequence, the same in every converter.
#pragma once

#include "sampling.h"
#include "types.h"

namespace spintap {

// Runs the converter from argument handling to the final release and gives
// the exit status, always 0. The controllers are read as layout says;
// player1Step, when not null, rewrites 1P's sampled values in every polling
// cycle before they are acted on.
int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step);

} // namespace spintap
