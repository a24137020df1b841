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

// Where the platter is now becomes the place the next press is measured
// from: it is at rest there.
void ComeToRest(PlatterState& state, std::int32_t position) {
    state.start = position;
    state.reference = position;
    state.hold = 0;
}

// A move that counts: the key of its way is down (or stays down), measured
// on from here, for the hold.
TurntableState CountMove(PlatterState& state, std::int32_t position, std::int32_t motion,
                         const PlatterFeel& feel) {
    state.turntable = motion > 0 ? kTurntableHigh : kTurntableLow;
    state.reference = position;
    state.hold = feel.hold;
    return state.turntable;
}

// Idle: a press needs the feel's steps from the start; any other move of a
// step keeps the platter from coming to rest for the hold.
TurntableState ReadWhileIdle(PlatterState& state, std::int32_t position, std::int32_t circle,
                             const PlatterFeel& feel) {
    const std::int32_t motion = ShortestWayRound(state.start, position, circle);
    if (Reaches(motion, feel.steps * kPlatterStep)) {
        return CountMove(state, position, motion, feel);
    }
    const std::int32_t move = ShortestWayRound(state.reference, position, circle);
    if (Reaches(move, kPlatterStep)) {
        state.reference = position;
        state.hold = feel.hold;
    } else if (state.hold > 0 && --state.hold == 0) {
        ComeToRest(state, position);
    }
    return state.turntable;
}

// Held: a step the held way keeps the key down, the feel's steps the other
// way turn it round, and the key goes up once the hold has run out.
TurntableState ReadWhileHeld(PlatterState& state, std::int32_t position, std::int32_t circle,
                             const PlatterFeel& feel) {
    const std::int32_t move = ShortestWayRound(state.reference, position, circle);
    const std::int32_t heldWay = state.turntable == kTurntableHigh ? move : -move;
    if (heldWay >= kPlatterStep || -heldWay >= feel.steps * kPlatterStep) {
        CountMove(state, position, move, feel);
    } else if (state.hold > 0) {
        --state.hold;
    } else {
        state.turntable = kTurntableIdle;
        ComeToRest(state, position);
    }
    return state.turntable;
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

TurntableState ReadPlatter(PlatterState& state, std::int32_t position, const PlatterFeel& feel) {
    if (!state.hasPosition) {
        // Where the platter happens to be is no motion.
        state.hasPosition = true;
        state.previous = position;
        state.turntable = kTurntableIdle;
        ComeToRest(state, position);
        return state.turntable;
    }
    MeasureStep(state, position);
    const std::int32_t circle = kRangeTop + Step(state);
    if (state.turntable == kTurntableIdle) {
        return ReadWhileIdle(state, position, circle, feel);
    }
    return ReadWhileHeld(state, position, circle, feel);
}

} // namespace spintap
