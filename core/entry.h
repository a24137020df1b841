// The program's top-level sequence, the same in every converter.
#pragma once

#include "controller_layout.h"
#include "conversion_loop.h"
#include "types.h"

namespace spintap {

// Runs the converter from argument handling to the final release and gives
// the exit status, always 0. The controllers are read as layout says;
// player1Step, when not null, rewrites 1P's sampled values in every polling
// cycle before they are acted on.
int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step);

// The same sequence in two halves, for a program that does more between the
// controller assignment and the start of the conversion (spintap-any learns
// its layout there).
struct ConverterRun {
    ConversionSettings settings;
    PlayerOutputState outputs[kPlayerCount];
};

// From the start to the end of the controller assignment: the console
// control handler, the delays from argc and argv (program name first) with
// their messages, the delay lines and the assignment. The layout is read
// from the first polling cycle on, so it may still change until FinishRun.
void StartRun(int argc, const char* const* argv, const ControllerLayout& layout,
              Player1Step player1Step, ConverterRun& run);

// From the start messages to the final release; gives the exit status, 0.
int FinishRun(ConverterRun& run);

} // namespace spintap
