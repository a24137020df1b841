// Learning a controller's layout from the player: one press of each input,
// then a turn of the turntable, on one player's controller, before the
// conversion starts.
#pragma once

#include "controller_layout.h"
#include "types.h"

namespace spintap {

// Good samples in a row a source must read released to count as let go:
// 30 ms, longer than a switch bounces (firmwares that debounce wait 4 to
// 8 ms) and shorter than a player lets go between two presses. The answer
// to the question whether 2P's layout is learned too is let go so as well.
constexpr int kLetGoSamples = 10;

// Asks for each of the nine inputs in turn and takes the first source, not
// yet taken, that the player presses (a button, an axis thrown from the
// middle of its range straight to an end, the hat pointing one way alone),
// then for a turn of the turntable; fills layout with what it found,
// printing each as it goes, in the texts of the player given (1P or 2P).
// Key 1's source pressed alone leaves an input, or the turntable, out; a
// source taken already gets a line that names its input, and the prompt
// again (at the turntable's prompt, either end of an axis a key reads).
// Real controllers and hands are expected: a bounce is neither a release
// nor a press, a tremble or an axis's noise at rest no turn, a press that
// overlaps the last is seen, and key 1 pressed with the key asked for
// leaves nothing out. Samples only the controller given, every 3 ms,
// passing over failed samples in silence; no time limit.
void LearnLayout(ControllerId controller, PlayerSlot player, ControllerLayout& layout);

} // namespace spintap
