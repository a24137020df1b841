// The turntable as an absolute axis that reports the platter's position and
// wraps around: its top value is next to 0, one step of the axis away.
#pragma once

#include "types.h"

#include <cstdint>

namespace spintap {

// The motion that counts: two steps of a 256-step axis (514 units; one step
// is 257), so that a platter that trembles by one step sends nothing.
constexpr std::int32_t kPlatterMotion = 512;

// Samples a turn stays reported after its last motion, about 100 ms.
constexpr std::int32_t kPlatterHold = 100;

// The raw direction, before debounce, from the position of a good sample
// (0 to 65535): high while the platter turns toward higher values, low
// toward lower ones. A turn counts once the position has moved
// kPlatterMotion units or more from where the last counted motion left it,
// and goes on counting for kPlatterHold samples after the last such motion.
TurntableState ReadPlatter(PlayerSlot player, std::int32_t position);

// A sample that failed: where the platter is after a gap is no motion, so
// the next good sample starts afresh. The axis's step is kept.
void ForgetPlatterPosition(PlayerSlot player);

// Both players' platters as at process start.
void ResetPlatters();

} // namespace spintap
