#include "analog_turntable.h"

namespace spintap {
namespace {

// The X axis as a circle of this many units; the last is next to 0.
constexpr std::int32_t kCircle = 65536;

// What the reader carries for a player from one sample to the next, before
// the debounce that every turntable goes through.
struct AnalogTurntableState {
    bool hasReference;
    std::int32_t reference;   // where the last counted motion left the platter
    TurntableState direction; // the raw direction, before debounce
    std::int32_t hold;        // samples the direction is still held without motion
};

AnalogTurntableState analog[kPlayerCount];

// The shortest way round from one position to another, both 0 to 65535:
// -32768 to 32767. The added circle keeps the remainder's operand positive.
std::int32_t Motion(std::int32_t from, std::int32_t to) {
    return (to - from + kCircle + kCircle / 2) % kCircle - kCircle / 2;
}

} // namespace

const ControllerLayout kAnalogLayout = {
    {
        0x0001, // 0: button 1
        0x0002, // 1: button 2
        0x0004, // 2: button 3
        0x0008, // 3: button 4
        0x0010, // 4: button 5
        0x0020, // 5: button 6
        0x0040, // 6: button 7
        0x0200, // 7: button 10
        0x0100, // 8: button 9
    },
    ReadAnalogTurntable,
};

void ResetAnalogTurntable() {
    for (AnalogTurntableState& state : analog) {
        state = AnalogTurntableState{};
    }
}

TurntableState ReadAnalogTurntable(ControllerId controller, std::int32_t turntableDelay,
                                   PlayerSlot player) {
    AnalogTurntableState& state = analog[player - 1];
    JOYINFOEX info;
    if (!SampleController(controller, info)) {
        // Where the platter is after a gap is no motion: start again from
        // the next good sample. The debounce's count survives, as for any
        // turntable.
        state = AnalogTurntableState{};
        return kTurntableIdle;
    }
    const std::int32_t position = static_cast<std::int32_t>(info.dwXpos % kCircle);
    if (!state.hasReference) {
        state.hasReference = true;
        state.reference = position;
        state.direction = kTurntableIdle;
    } else {
        const std::int32_t motion = Motion(state.reference, position);
        if (motion >= kAnalogMotion || motion <= -kAnalogMotion) {
            state.direction = motion > 0 ? kTurntableHigh : kTurntableLow;
            state.reference = position;
            state.hold = kAnalogHold;
        } else if (state.hold > 0) {
            --state.hold;
        } else {
            state.direction = kTurntableIdle;
        }
    }
    return DebounceTurntable(state.direction, turntableDelay, player);
}

} // namespace spintap
