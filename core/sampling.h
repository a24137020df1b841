// Reading a controller for one player: the turntable from the Y axis, the
// nine key inputs from the buttons and the X axis, each debounced by a count
// of samples.
#pragma once

#include "types.h"

namespace spintap {

// Brings both players' debounce state back to idle, all released, nothing
// counted, as at process start.
void ResetSamplers();

// Samples the controller once and gives the debounced turntable: a direction
// is reported once it has read so in turntableDelay + 1 samples in a row.
TurntableState ReadTurntable(ControllerId controller, std::int32_t turntableDelay,
                             PlayerSlot player);

// Samples the controller once and gives the debounced KeyWord: an input is
// reported pressed once it has read pressed in keyDelay + 1 samples in a row,
// and released at once.
KeyWord ReadKeys(ControllerId controller, PlayerSlot player, std::int32_t keyDelay);

} // namespace spintap
