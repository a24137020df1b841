// The controllers of today: the keys on buttons 1 to 7, the extra buttons on
// 10 and 9, and the turntable as an absolute X axis that reports the
// platter's position and wraps around (its top step is next to step 0).
#pragma once

#include "sampling.h"

namespace spintap {

// Samples the controller once and gives the debounced turntable from the
// platter's motion: a turn toward higher X values is high, toward lower
// values low. A turn counts once the position has moved kAnalogMotion units
// or more from where the last counted motion left it, and goes on counting
// for kAnalogHold samples after the last one that showed such a motion.
TurntableState ReadAnalogTurntable(ControllerId controller, std::int32_t turntableDelay,
                                   PlayerSlot player);

// The motion that counts: two steps of a 256-step axis (514 units; one step
// is 257), so that a platter that trembles by one step sends nothing.
constexpr std::int32_t kAnalogMotion = 512;

// Samples a turn stays reported after its last motion, about 100 ms.
constexpr std::int32_t kAnalogHold = 100;

// Forgets both players' platter positions, as at process start.
void ResetAnalogTurntable();

// spintap-analog's layout: buttons 1 to 7, 10 and 9, and ReadAnalogTurntable.
extern const ControllerLayout kAnalogLayout;

} // namespace spintap
