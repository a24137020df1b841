#include "sampling.h"

#include "converter_platform.h"
#include "platter.h"

namespace spintap {
namespace {

// What the samplers carry for a player from one call to the next.
struct PlayerSamplerState {
    TurntableState turntableRaw; // raw state of the last good sample
    std::int32_t turntableRun;   // samples of it counted toward the delay
    std::int32_t keyState[kInputCount];
    std::int32_t keyRun[kInputCount]; // pressed samples counted toward the delay
    PlatterState platter;             // the turntable read as a platter
};

PlayerSamplerState samplers[kPlayerCount];

// The hat in hundredths of a degree, clockwise from up.
constexpr DWORD kUpRight = 4500;
constexpr DWORD kDownRight = 13500;
constexpr DWORD kDownLeft = 22500;
constexpr DWORD kUpLeft = 31500;
constexpr DWORD kFullCircle = 36000;

bool HatPoints(DWORD pov, HatDirection direction) {
    switch (direction) {
    case kHatUp:
        return pov <= kUpRight || (pov >= kUpLeft && pov < kFullCircle);
    case kHatRight:
        return pov >= kUpRight && pov <= kDownRight;
    case kHatDown:
        return pov >= kDownRight && pov <= kDownLeft;
    case kHatLeft:
        return pov >= kDownLeft && pov <= kUpLeft;
    }
    return false;
}

TurntableState AxisEndsState(DWORD value) {
    if (value == kAxisLowEnd) {
        return kTurntableLow;
    }
    if (value == kAxisHighEnd) {
        return kTurntableHigh;
    }
    return kTurntableIdle;
}

TurntableState PairState(const JOYINFOEX& info, InputSource low, InputSource high) {
    const bool lowHeld = ReadsPressed(info, low);
    const bool highHeld = ReadsPressed(info, high);
    if (lowHeld == highHeld) {
        return kTurntableIdle;
    }
    return lowHeld ? kTurntableLow : kTurntableHigh;
}

TurntableState Swapped(TurntableState raw) {
    if (raw == kTurntableIdle) {
        return kTurntableIdle;
    }
    return raw == kTurntableLow ? kTurntableHigh : kTurntableLow;
}

// The raw turntable state of a good sample, before debounce. A pair is never
// reversed: its code's '-' swaps its sources instead.
TurntableState RawTurntable(const JOYINFOEX& info, PlayerSlot player,
                            const TurntableReading& reading, const PlatterFeel& feel) {
    TurntableState raw = kTurntableIdle;
    switch (reading.kind) {
    case TurntableKind::None:
        break;
    case TurntableKind::AxisEnds:
        raw = AxisEndsState(AxisValue(info, reading.axis));
        break;
    case TurntableKind::Platter:
        raw = ReadPlatter(
            samplers[player - 1].platter,
            static_cast<std::int32_t>(AxisValue(info, reading.axis) % kAxisValueCount), feel);
        break;
    case TurntableKind::Pair:
        raw = PairState(info, reading.low, reading.high);
        break;
    }
    return reading.reversed ? Swapped(raw) : raw;
}

// A raw state is reported once it has read so in turntableDelay + 1
// samples in a row, and idle at once.
TurntableState DebounceTurntable(TurntableState raw, std::int32_t turntableDelay,
                                 PlayerSlot player) {
    PlayerSamplerState& state = samplers[player - 1];
    if (raw != state.turntableRaw) {
        state.turntableRun = 0;
        state.turntableRaw = raw;
    }
    if (raw == kTurntableIdle) {
        state.turntableRun = 0;
        return kTurntableIdle;
    }
    if (state.turntableRun >= turntableDelay) {
        return raw;
    }
    ++state.turntableRun;
    return kTurntableIdle;
}

} // namespace

JOYINFOEX SampleRequest() {
    JOYINFOEX request{};
    request.dwSize = sizeof(JOYINFOEX);
    request.dwFlags = JOY_RETURNALL;
    return request;
}

const JOYINFOEX& NextGoodSample(ControllerId controller, JOYINFOEX& request) {
    for (;;) {
        const bool good = joyGetPosEx(static_cast<UINT>(controller), &request) == JOYERR_NOERROR;
        Sleep(kSamplePauseMs);
        if (good) {
            return request;
        }
    }
}

bool SampleController(ControllerId controller, JOYINFOEX& info) {
    info = SampleRequest();
    if (joyGetPosEx(static_cast<UINT>(controller), &info) != JOYERR_NOERROR) {
        printf("Error\n");
        return false;
    }
    return true;
}

void ResetSamplers() {
    for (PlayerSamplerState& state : samplers) {
        state = PlayerSamplerState{};
    }
}

DWORD AxisValue(const JOYINFOEX& info, Axis axis) {
    switch (axis) {
    case kAxisX:
        return info.dwXpos;
    case kAxisY:
        return info.dwYpos;
    case kAxisZ:
        return info.dwZpos;
    case kAxisR:
        return info.dwRpos;
    case kAxisU:
        return info.dwUpos;
    case kAxisV:
        return info.dwVpos;
    }
    return 0;
}

bool ReadsPressed(const JOYINFOEX& info, InputSource source) {
    switch (source.kind) {
    case SourceKind::None:
        return false;
    case SourceKind::Button:
        return (info.dwButtons >> (source.button - 1) & 1u) != 0;
    case SourceKind::Axis:
        return AxisValue(info, source.axis) == EndValue(source.end);
    case SourceKind::Hat:
        return HatPoints(info.dwPOV, source.hat);
    }
    return false;
}

TurntableState ReadTurntable(ControllerId controller, std::int32_t turntableDelay,
                             PlayerSlot player, const TurntableReading& reading,
                             const PlatterFeel& feel) {
    JOYINFOEX info;
    if (!SampleController(controller, info)) {
        if (reading.kind == TurntableKind::Platter) {
            ForgetPlatterPosition(samplers[player - 1].platter);
        }
        return kTurntableIdle; // the count in progress survives the failure
    }
    return DebounceTurntable(RawTurntable(info, player, reading, feel), turntableDelay, player);
}

KeyWord ReadKeys(ControllerId controller, PlayerSlot player, std::int32_t keyDelay,
                 const InputSource (&inputs)[kInputCount]) {
    JOYINFOEX info;
    if (!SampleController(controller, info)) {
        return 0; // the counts and states survive the failure
    }
    PlayerSamplerState& state = samplers[player - 1];

    KeyWord keys = 0;
    for (int i = 0; i < kInputCount; ++i) {
        if (!ReadsPressed(info, inputs[i])) {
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
