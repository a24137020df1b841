// The keyboard side: the key each input of either player sends.
#pragma once

#include "types.h"

namespace spintap {

enum class KeyDirection { Press, Release };

// Virtual key of a player's input index 0 to 8.
int KeyMap(PlayerSlot player, int inputIndex);

// Virtual key of a player's turntable state, kTurntableLow or kTurntableHigh.
int TurntableKeys(PlayerSlot player, TurntableState state);

} // namespace spintap
