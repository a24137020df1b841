// The combination turntable of spintap-combo: while 1P's Enter button is held,
// its F button drives the high turntable key and its V button the low one.
#pragma once

#include "types.h"

namespace spintap {

// Gives 1P's effective turntable and KeyWord for this cycle from the sampled
// ones. Keeps no state: each cycle follows from its own sample alone.
PlayerInputs ApplyCombination(TurntableState turntable, KeyWord keys);

} // namespace spintap
