// After 1P's layout has been learned, the players say whether 2P's is
// learned too, on its own controller, or is 1P's.
#pragma once

#include "types.h"

namespace spintap {

// Asks, and waits for a button newly pressed on either controller (one held
// when the question comes counts only once it has been let go), then for
// that press to be let go: released in kLetGoSamples good samples in a
// row, so that a bounce is not taken for the learning's first press. A press on the 2P
// controller gives true: 2P's layout is to be learned; one on 1P's gives
// false and says that 2P uses 1P's layout (on both at once, 1P's counts).
// Samples both controllers, 1P first, then sleeps 3 ms; while waiting for
// the release, only the controller pressed. Failed samples are passed over.
bool AskWhetherPlayer2Learns(const ControllerPair& controllers);

} // namespace spintap
