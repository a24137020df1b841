// The program's top-level sequence, the same in every converter.
#pragma once

#include "controller_layout.h"
#include "delay_arguments.h"
#include "options.h"
#include "platter.h"
#include "types.h"

namespace spintap {

// Runs the converter from argument handling to the final release and gives
// the exit status, always 0. The options the program takes are read first
// (its help asked for ends the run there); both controllers are read as
// layout says; player1Step, when not null, rewrites 1P's sampled values in
// every polling cycle before they are acted on.
int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step, const ProgramOptions& taken);

// The same sequence in two halves, for a program that does more between the
// controller assignment and the start of the conversion (spintap-any learns
// its layout there). What the first half settled:
struct ConverterRun {
    Delays delays;
    ControllerPair controllers; // player2 is kNoController when 2P has none
    PlatterFeel feel;           // both players' platters
    bool feelGiven;             // /steps or /hold given: a layout without a platter is told
};

// From the start to the end of the controller assignment: the converter's
// state reset, the console control handler, the delays from argc and argv
// (program name first, the options taken out) with their messages, the
// delay lines, the platter's feel from the options with its lines where
// /steps or /hold was given, and the assignment.
ConverterRun StartRun(int argc, const char* const* argv, const Options& options);

// From the start messages to the final release, each player's controller
// read as its layout says (1P first), 1P's samples rewritten by player1Step
// when it is not null; gives the exit status, 0. Where the feel was given
// and no player with a controller has a platter, says first that it changes
// nothing.
int FinishRun(const ConverterRun& run, const ControllerLayout (&layouts)[kPlayerCount],
              Player1Step player1Step);

} // namespace spintap
