// Values that pass between the converter's parts.
#pragma once

#include <cstdint>

namespace spintap {

// 1 for 1P, 2 for 2P.
using PlayerSlot = int;
constexpr PlayerSlot kPlayer1 = 1;
constexpr PlayerSlot kPlayer2 = 2;
constexpr int kPlayerCount = 2;

// A joystick id; -1 when the player has no controller.
using ControllerId = std::int32_t;
constexpr ControllerId kNoController = -1;

// The debounced turntable: idle, low (Y axis at 0) or high (Y axis at 65535).
using TurntableState = std::int32_t;
constexpr TurntableState kTurntableIdle = 0;
constexpr TurntableState kTurntableLow = 1;
constexpr TurntableState kTurntableHigh = 2;

// Bit i is the debounced state of input index i (1 pressed), i = 0 to 8.
using KeyWord = std::uint32_t;
constexpr int kInputCount = 9;

// The joystick ids of the two players, 1P first.
struct ControllerPair {
    ControllerId player1;
    ControllerId player2; // kNoController when 2P has none
};

// What one polling cycle read for one player, after debounce.
struct PlayerInputs {
    TurntableState turntable;
    KeyWord keys;
};

// Per player, what the converter has made of the keys: the turntable state
// and the KeyMap keys it last sent as held, and the releases that may not
// have reached the window in front and are still owed.
struct PlayerOutputState {
    TurntableState previousTurntable;       // its turntable key is held unless idle
    std::uint8_t previousKeys[kInputCount]; // 1: that input's KeyMap key is held
    // Bit set: the last release of that key was refused, or sent with no
    // window in front, so the system may still hold it down although it is
    // up here; it is released again once events get through. Bit i for the
    // KeyMap key of input i, then one bit for each turntable key, low then
    // high.
    std::uint16_t releasesOwed;
};

// A step that may rewrite 1P's sampled values before they are acted on.
using Player1Step = PlayerInputs (*)(TurntableState turntable, KeyWord keys);

} // namespace spintap
