// Learning a controller's layout from the player: one press of each input,
// then a turn of the turntable, on one player's controller, before the
// conversion starts.
#pragma once

#include "controller_layout.h"
#include "types.h"

namespace spintap {

// Asks for each of the nine inputs in turn and takes the first source that
// leaves its rest (a button newly held, an axis jumping straight to an end,
// the hat newly pointing), then for a turn of the turntable; fills layout
// with what it found, printing each as it goes. Key 1's source pressed again
// leaves an input, or the turntable, out. 2P's learning starts with a line
// of its own. Samples only the controller given, every 3 ms, passing over
// failed samples in silence; no time limit.
void LearnLayout(ControllerId controller, PlayerSlot player, ControllerLayout& layout);

} // namespace spintap
