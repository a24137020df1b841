#include "platter.h"

#include "controller_layout.h"

namespace spintap {
namespace {

// The axis reads 0 to 65535. On an axis of fewer steps the top step reads
// 65535 and the one after it 0: the circle is one step longer than the
// range. Until a smaller one is seen the step is taken to be a 256-step
// axis's (kAssumedPlatterStep).
constexpr std::int32_t kRangeTop = static_cast<std::int32_t>(kAxisHighEnd);

std::int32_t Step(const PlatterState& state) {
    return state.step != 0 ? state.step : kAssumedPlatterStep;
}

// The smallest move between two successive good samples. The jump across
// the wrap, most of the range, is never below a step.
void MeasureStep(PlatterState& state, std::int32_t position) {
    std::int32_t move = position - state.previous;
    move = move < 0 ? -move : move;
    if (move != 0 && move < Step(state)) {
        state.step = move;
    }
    state.previous = position;
}

} // namespace

// The added circle keeps the remainder's operand positive.
std::int32_t ShortestWayRound(std::int32_t from, std::int32_t to, std::int32_t circle) {
    const std::int32_t half = circle / 2;
    return (to - from + circle + half) % circle - half;
}

void ForgetPlatterPosition(PlatterState& state) {
    const std::int32_t step = state.step;
    state = PlatterState{};
    state.step = step;
}

TurntableState ReadPlatter(PlatterState& state, std::int32_t position) {
    if (!state.hasPosition) {
        // Where the platter happens to be is no motion.
        state.hasPosition = true;
        state.previous = position;
        state.reference = position;
        state.turntable = kTurntableIdle;
        return state.turntable;
    }
    MeasureStep(state, position);
    const std::int32_t motion =
        ShortestWayRound(state.reference, position, kRangeTop + Step(state));
    if (motion >= kPlatterMotion || motion <= -kPlatterMotion) {
        state.turntable = motion > 0 ? kTurntableHigh : kTurntableLow;
        state.reference = position;
        state.hold = kPlatterHold;
    } else if (state.hold > 0) {
        --state.hold;
    } else {
        state.turntable = kTurntableIdle;
    }
    return state.turntable;
}

} // namespace spintap
