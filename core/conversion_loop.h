// The converter proper: polling cycles that turn debounced controller
// changes into key events, and the release of what is still held at the end.
#pragma once

#include "controller_layout.h"
#include "platter.h"
#include "sampling.h"
#include "types.h"

namespace spintap {

// The timer resolution, in ms, that the loop raises the system's to while it
// sleeps (timeBeginPeriod, timeEndPeriod); anything that counts samples as
// the loop counts cycles sleeps under it too.
constexpr UINT kTimerResolutionMs = 1;

struct ConversionSettings {
    ControllerPair controllers;  // player2 is kNoController when 2P has none
    std::int32_t turntableDelay; // in polling cycles
    std::int32_t keyDelay;       // in polling cycles
    // How each player's controller is read, 1P first.
    ControllerLayout layouts[kPlayerCount];
    // How each player's platter feels, where its turntable is a platter.
    PlatterFeel feels[kPlayerCount];
    // Rewrites 1P's sample before it is acted on; may be null.
    Player1Step player1Step;
};

// Everything the converter carries from one polling cycle to the next, as at
// process start: both players' samplers, platter readings included, the
// shared key-event record, ready for the first event, and the delivery
// state. A run starts with it; so does anything that runs the loop or sends
// events on its own.
void ResetConverterState();

// Runs polling cycles, about one a millisecond, until a key waits in the
// console (left unread) or Ctrl+C, Ctrl+Break or a close of the console
// window asks the run to end.
void ConversionLoop(const ConversionSettings& settings, PlayerOutputState (&outputs)[kPlayerCount]);

// Releases every key that outputs still marks as held, and every key whose
// last release Windows refused: the turntable keys, 1P before 2P, then the
// KeyMap keys by input index, 1P and 2P interleaved. Only the owed releases
// are brought up to date in outputs.
void ReleaseHeldKeys(PlayerOutputState (&outputs)[kPlayerCount]);

} // namespace spintap
