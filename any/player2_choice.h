// After 1P's layout has been learned, the players say whether 2P's is
// learned too, on its own controller, or is 1P's.
#pragma once

#include "types.h"

namespace spintap {

// Good samples in a row a button must read pressed to answer the question:
// about 15 ms, longer than a switch flickers (a two-button turntable
// rocking as it settles) and shorter than a finger presses a button.
constexpr int kAnswerPressSamples = 5;

// Asks, and waits for a button pressed on either controller in
// kAnswerPressSamples good samples in a row, a press that began after the
// question came (a button held then counts only once it has read released),
// then for that press to be let go: released in kLetGoSamples good samples
// in a row, so that a bounce is not taken for the learning's first press. A
// press on the 2P controller gives true: 2P's layout is to be learned; one
// on 1P's gives false, says that 2P uses 1P's layout and how to learn 2P's
// next time (on both in one round, 1P's counts). Samples both controllers,
// 1P first, then sleeps 3 ms; while waiting for the release, only the
// controller pressed. Failed samples are passed over. The timer resolution
// is the loop's while it waits.
bool AskWhetherPlayer2Learns(const ControllerPair& controllers);

} // namespace spintap
