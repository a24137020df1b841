// The turntable as an absolute axis that reports the platter's position and
// wraps around: its top value is next to 0, one step of the axis away.
#pragma once

#include "types.h"

#include <cstdint>

namespace spintap {

// A step of the platter's feel: 1/256 of a turn, a hair under one step of a
// 256-step axis (257 units), so that any move of such an axis is one.
constexpr std::int32_t kPlatterStep = 256;

// The motion that presses with the default feel: two steps (a 256-step
// axis moves 514 units in two), so that a platter that trembles by one step
// sends nothing.
constexpr std::int32_t kPlatterMotion = 2 * kPlatterStep;

// The step of a 256-step axis, taken as the platter's until a smaller one
// is seen.
constexpr std::int32_t kAssumedPlatterStep = 257;

// The default hold: samples a turn stays reported after its last move,
// about 100 ms.
constexpr std::int32_t kPlatterHold = 100;

// How a player's platter feels: how far it must turn to press its key, and
// how long the key stays down after its last move. A player may set both;
// a value-initialised one holds the defaults.
struct PlatterFeel {
    std::int32_t steps = kPlatterMotion / kPlatterStep; // 1 to 8, in 256ths of a turn
    std::int32_t hold = kPlatterHold;                   // 10 to 500 samples, about ms
};

// Whether a move of `motion` units, either way, goes `distance` or more.
constexpr bool Reaches(std::int32_t motion, std::int32_t distance) {
    return motion >= distance || motion <= -distance;
}

// The shortest way round from one position to another on a circle of
// `circle` units, more than the range of positions: -circle/2 to circle/2,
// an exact half counting as down.
std::int32_t ShortestWayRound(std::int32_t from, std::int32_t to, std::int32_t circle);

// What a player's platter reading carries from one sample to the next; a
// value-initialised one is as at process start.
struct PlatterState {
    bool hasPosition;         // a good sample since the start or the last failure
    std::int32_t previous;    // the last good sample's position
    std::int32_t start;       // where the platter last came to rest: a press is
                              // measured from here
    std::int32_t reference;   // where the last move that counted left the
                              // platter: while idle, a move of a step; while a
                              // key is held, one that kept or turned it
    TurntableState turntable; // the raw state, before debounce
    std::int32_t hold;        // samples still to go without a move that counts:
                              // while idle, until the platter comes to rest (0:
                              // at rest); while held, until the key goes up
    std::int32_t step;        // the smallest move seen between two samples below
                              // a 256-step axis's; 0: none yet
};

// The raw turntable state, before debounce, from the position of a good
// sample (0 to 65535): high while the platter turns toward higher values,
// low toward lower ones, as the player's feel says (steps T, hold H; a step
// is kPlatterStep units).
//
// While idle, a turn counts once the platter is T steps from its start, the
// short way round. The platter comes to rest, and its place becomes the
// start, once H samples pass without a move of a step from where the last
// such move left it: every step of a press must come within H samples of
// the one before, so two nudges further apart never add up.
//
// While a key is held, a move of a step the held way from where the last
// counted move left the platter keeps it down, and one of T steps the other
// way turns it round; the key stays down for the H samples after the last
// such move and goes up in the next sample without one, where the platter
// then is becoming the start.
TurntableState ReadPlatter(PlatterState& state, std::int32_t position, const PlatterFeel& feel);

// A sample that failed: where the platter is after a gap is no motion, so
// the next good sample starts afresh. The axis's step is kept.
void ForgetPlatterPosition(PlatterState& state);

} // namespace spintap
