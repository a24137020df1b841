// The turntable as an absolute axis that reports the platter's position and
// wraps around: its top value is next to 0, one step of the axis away.
#pragma once

#include "types.h"

#include <cstdint>

namespace spintap {

// The motion that counts: two steps of a 256-step axis (514 units; one step
// is 257), so that a platter that trembles by one step sends nothing.
constexpr std::int32_t kPlatterMotion = 512;

// The step of a 256-step axis, taken as the platter's until a smaller one
// is seen.
constexpr std::int32_t kAssumedPlatterStep = 257;

// Samples a turn stays reported after its last motion, about 100 ms.
constexpr std::int32_t kPlatterHold = 100;

// How a player's platter feels: how far it must turn to press its key, and
// how long the key stays down after its last move. A player may set both;
// a value-initialised one holds the defaults.
struct PlatterFeel {
    std::int32_t steps = 2;           // 1 to 8, in 256ths of a turn
    std::int32_t hold = kPlatterHold; // 10 to 500 samples, about ms
};

// The shortest way round from one position to another on a circle of
// `circle` units, more than the range of positions: -circle/2 to circle/2,
// an exact half counting as down.
std::int32_t ShortestWayRound(std::int32_t from, std::int32_t to, std::int32_t circle);

// What a player's platter reading carries from one sample to the next; a
// value-initialised one is as at process start.
struct PlatterState {
    bool hasPosition;         // a good sample since the start or the last failure
    std::int32_t previous;    // the last good sample's position
    std::int32_t reference;   // where the last counted motion left the platter
    TurntableState turntable; // the raw state, before debounce
    std::int32_t hold;        // samples the state is still held without motion
    std::int32_t step;        // the smallest move seen between two samples below
                              // a 256-step axis's; 0: none yet
};

// The raw turntable state, before debounce, from the position of a good
// sample (0 to 65535): high while the platter turns toward higher values,
// low toward lower ones. A turn counts once the position has moved
// kPlatterMotion units or more from where the last counted motion left it,
// and goes on counting for kPlatterHold samples after the last such motion.
TurntableState ReadPlatter(PlatterState& state, std::int32_t position);

// A sample that failed: where the platter is after a gap is no motion, so
// the next good sample starts afresh. The axis's step is kept.
void ForgetPlatterPosition(PlatterState& state);

} // namespace spintap
