// Finding the controllers of 1P and 2P before the conversion starts.
#pragma once

#include "types.h"

namespace spintap {

// Asks for a press on 1P and, where the platform has more than one joystick
// id, on 2P; a 1P press at the 2P prompt leaves 2P out (-1). After each
// stage waits until every button on every id is let go. There is no
// time-out: it waits as long as it takes for the presses it asks for.
void AssignControllers(ControllerPair& controllers);

} // namespace spintap
