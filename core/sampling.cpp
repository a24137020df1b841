#include "sampling.h"

#include "converter_platform.h"

namespace spintap {
namespace {

// What the samplers carry for a player from one call to the next.
struct PlayerDebounceState {
    TurntableState turntableDirection; // raw direction of the last good sample
    std::int32_t turntableRun;         // samples of it counted toward the delay
    std::int32_t keyState[kInputCount];
    std::int32_t keyRun[kInputCount]; // pressed samples counted toward the delay
};

PlayerDebounceState debounce[kPlayerCount];

constexpr DWORD kAxisLow = 0;
constexpr DWORD kAxisHigh = 65535;

bool ReadsPressed(const JOYINFOEX& info, std::uint32_t button) {
    if (button == 0) {
        return info.dwXpos == kAxisLow;
    }
    return (info.dwButtons & button) != 0;
}

} // namespace

const ControllerLayout kAdapterLayout = {
    {
        0x0008, // 0: button 4
        0x0040, // 1: button 7
        0x0004, // 2: button 3
        0x0080, // 3: button 8
        0x0002, // 4: button 2
        0x0010, // 5: button 5
        0,      // 6: X axis at 0
        0x0200, // 7: button 10
        0x0100, // 8: button 9
    },
    ReadTurntable,
};

bool SampleController(ControllerId controller, JOYINFOEX& info) {
    info = JOYINFOEX{};
    info.dwSize = sizeof(JOYINFOEX);
    info.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(static_cast<UINT>(controller), &info) != JOYERR_NOERROR) {
        printf("Error\n");
        return false;
    }
    return true;
}

void ResetSamplers() {
    for (PlayerDebounceState& state : debounce) {
        state = PlayerDebounceState{};
    }
}

TurntableState ReadTurntable(ControllerId controller, std::int32_t turntableDelay,
                             PlayerSlot player) {
    JOYINFOEX info;
    if (!SampleController(controller, info)) {
        return kTurntableIdle; // the count in progress survives the failure
    }
    TurntableState direction = kTurntableIdle;
    if (info.dwYpos == kAxisLow) {
        direction = kTurntableLow;
    } else if (info.dwYpos == kAxisHigh) {
        direction = kTurntableHigh;
    }
    return DebounceTurntable(direction, turntableDelay, player);
}

TurntableState DebounceTurntable(TurntableState direction, std::int32_t turntableDelay,
                                 PlayerSlot player) {
    PlayerDebounceState& state = debounce[player - 1];
    if (direction != state.turntableDirection) {
        state.turntableRun = 0;
        state.turntableDirection = direction;
    }
    if (direction == kTurntableIdle) {
        state.turntableRun = 0;
        return kTurntableIdle;
    }
    if (state.turntableRun >= turntableDelay) {
        return direction;
    }
    ++state.turntableRun;
    return kTurntableIdle;
}

KeyWord ReadKeys(ControllerId controller, PlayerSlot player, std::int32_t keyDelay,
                 const std::uint32_t (&inputButtons)[kInputCount]) {
    JOYINFOEX info;
    if (!SampleController(controller, info)) {
        return 0; // the counts and states survive the failure
    }
    PlayerDebounceState& state = debounce[player - 1];

    KeyWord keys = 0;
    for (int i = 0; i < kInputCount; ++i) {
        if (!ReadsPressed(info, inputButtons[i])) {
            state.keyRun[i] = 0;
            state.keyState[i] = 0;
        } else if (state.keyRun[i] >= keyDelay) {
            state.keyState[i] = 1;
        } else {
            ++state.keyRun[i];
        }
        keys |= static_cast<KeyWord>(state.keyState[i]) << i;
    }
    return keys;
}

} // namespace spintap
