// The keyboard side: the key tables of both players and the one operation
// that injects a key event.
#pragma once

#include "types.h"

namespace spintap {

enum class KeyDirection { Press, Release };

// Virtual key of a player's input index 0 to 8.
int KeyMap(PlayerSlot player, int inputIndex);

// Virtual key of a player's turntable state, kTurntableLow or kTurntableHigh.
int TurntableKeys(PlayerSlot player, TurntableState state);

// Zeroes the shared key-event record, as at process start.
void ResetKeyEventRecord();

// Gives the shared record its type and time; done once before the first event.
void PrepareKeyEventRecord();

// Injects one press or release of virtual key vk, whether or not it is down.
// Gives whether SendInput inserted it into the input stream; an inserted
// event may still be dropped on its way to the window in front
// (key_delivery.h).
bool SendKeyEvent(int vk, KeyDirection direction);

} // namespace spintap
