#include "layout_learning.h"

#include "any_messages.h"
#include "converter_platform.h"
#include "layout_code.h"
#include "platter.h"
#include "sampling.h"

namespace spintap {
namespace {

// Samples per still stretch that ends a turn: about 300 ms.
constexpr int kStillSamples = 100;

// A turn that shows the axis at this many places is a platter.
constexpr int kPlatterValues = 8;

// A turn that reaches an end showing the axis at no more places than this
// is an axis read at its ends.
constexpr int kEndsValues = 3;

// An axis counts for a key only when it jumps to an end from a rest at
// least a quarter of the range from both ends, as a D-pad on a stick does:
// a platter, trigger or pressure axis resting near an end never does.
constexpr DWORD kKeyAxisRestLow = 16384;
constexpr DWORD kKeyAxisRestHigh = 49151;

// The platter's circle on a 256-step axis: one step longer than the range.
constexpr std::int32_t kCircle = static_cast<std::int32_t>(kAxisHighEnd) + kAssumedPlatterStep;

// Every source a key may have, in the order they are looked at when
// several are pressed in one sample: buttons, axis ends, hat.
constexpr int kSourceCount = kButtonCount + 2 * kAxisCount + kHatDirectionCount;

InputSource SourceAt(int index) {
    if (index < kButtonCount) {
        return ButtonSource(index + 1);
    }
    index -= kButtonCount;
    if (index < 2 * kAxisCount) {
        const Axis axis = static_cast<Axis>(index / 2);
        return AxisSource(axis, index % 2 == 0 ? AxisEnd::Low : AxisEnd::High);
    }
    return HatSource(static_cast<HatDirection>(index - 2 * kAxisCount));
}

// The shortest way round from one position of an axis to another, on the
// platter's circle.
std::int32_t Motion(DWORD from, DWORD to) {
    return ShortestWayRound(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to),
                            kCircle);
}

bool IsMotion(std::int32_t motion) {
    return motion >= kPlatterMotion || motion <= -kPlatterMotion;
}

// Whether a press of each source would count now.
struct SourceState {
    bool ready;   // it has read released since the learning began, or been let go
                  // since its last press counted
    bool counted; // its last press counted, and it has not been let go since
    int released; // good samples in a row it has read released, up to kLetGoSamples
};

// Where the source being learnt goes: an input index, or one of the two
// sources of a turntable on two sources.
constexpr int kPairHigh = kInputCount;
constexpr int kPairLow = kInputCount + 1;

struct Learning {
    ControllerId controller;
    const LearningTexts* texts;
    JOYINFOEX request;  // one request for every sample, as the assignment has
    JOYINFOEX rest;     // the controller let go: the last sample of its let-go
    JOYINFOEX previous; // the last good sample looked at
    SourceState sources[kSourceCount];
    // What is learnt so far: the keys, and the turntable's pair once its
    // first source is; what is not learnt yet has no source.
    ControllerLayout layout;
    int place;              // where the source being learnt goes
    InputSource skipSource; // key 1's source, which leaves an input out
};

const JOYINFOEX& NextSample(Learning& learning) {
    return NextGoodSample(learning.controller, learning.request);
}

// Takes in a sample once it has been looked at: what each source read.
void Observe(Learning& learning, const JOYINFOEX& sample) {
    for (int i = 0; i < kSourceCount; ++i) {
        SourceState& state = learning.sources[i];
        if (ReadsPressed(sample, SourceAt(i))) {
            state.released = 0;
            continue;
        }
        if (state.released < kLetGoSamples) {
            ++state.released;
        }
        if (!state.counted || state.released == kLetGoSamples) {
            state.ready = true;
            state.counted = false;
        }
    }
    learning.previous = sample;
}

// A press that counted: the source counts again once it has been let go.
void Count(Learning& learning, int index) {
    SourceState& state = learning.sources[index];
    state.ready = false;
    state.counted = true;
    state.released = 0;
}

// Waits until the source of a press that counted has been let go, and takes
// the last sample of its let-go as the controller's new rest. A bounce, the
// source reading pressed again within kLetGoSamples, is the same press.
void WaitLetGo(Learning& learning, int index) {
    while (!learning.sources[index].ready) {
        Observe(learning, NextSample(learning));
    }
    learning.rest = learning.previous;
}

// The layout learnt so far with the source in the place being learnt.
ControllerLayout WithSource(const Learning& learning, int place, InputSource source) {
    ControllerLayout candidate = learning.layout;
    if (place < kInputCount) {
        candidate.inputs[place] = source;
        return candidate;
    }
    candidate.turntable.kind = TurntableKind::Pair;
    (place == kPairHigh ? candidate.turntable.high : candidate.turntable.low) = source;
    return candidate;
}

// Whether the source may go in the place being learnt, its sources kept
// apart from those learnt so far.
bool Free(const Learning& learning, InputSource source) {
    return SourcesApart(WithSource(learning, learning.place, source));
}

// Whether the axis may be the turntable: no key reads it.
bool FreeForTurntable(const Learning& learning, Axis axis) {
    ControllerLayout candidate = learning.layout;
    candidate.turntable = kNoTurntable;
    candidate.turntable.kind = TurntableKind::AxisEnds;
    candidate.turntable.axis = axis;
    return SourcesApart(candidate);
}

// Puts the source learnt in its place.
void Take(Learning& learning, InputSource source) {
    learning.layout = WithSource(learning, learning.place, source);
}

// Where a source learnt so far went: an input index or kPairHigh; -1 for a
// source not learnt.
int LearntAt(const Learning& learning, InputSource source) {
    for (int i = 0; i < kInputCount; ++i) {
        if (learning.layout.inputs[i] == source) {
            return i;
        }
    }
    const TurntableReading& turntable = learning.layout.turntable;
    return turntable.kind == TurntableKind::Pair && turntable.high == source ? kPairHigh : -1;
}

// Whether a source is pressed in this sample in a way that names it: the
// hat pointing its way alone, not in a diagonal; an axis at an end that it
// jumped to from its rest, straight (the sample before within a tremble of
// the rest), and from a rest in the middle of its range.
bool PressedAlone(const Learning& learning, const JOYINFOEX& sample, InputSource source) {
    if (!ReadsPressed(sample, source)) {
        return false;
    }
    if (source.kind == SourceKind::Hat) {
        for (int d = 0; d < kHatDirectionCount; ++d) {
            const auto other = static_cast<HatDirection>(d);
            if (other != source.hat && ReadsPressed(sample, HatSource(other))) {
                return false;
            }
        }
        return true;
    }
    if (source.kind == SourceKind::Axis) {
        const DWORD rest = AxisValue(learning.rest, source.axis);
        return rest >= kKeyAxisRestLow && rest <= kKeyAxisRestHigh &&
               !IsMotion(Motion(rest, AxisValue(learning.previous, source.axis)));
    }
    return true;
}

enum class Found { Nothing, Source, Skip, Taken };

struct Press {
    Found found;
    int index; // in SourceAt's order
};

// The first source, in SourceAt's order, pressed in this sample whose press
// counts: one free for the place being learnt, or key 1's source. Else the
// first one that is not free, for the line that names its input. With
// axesToo false only buttons and hat directions count, as for a turntable on
// two sources (key 1's source counts whatever it is).
Press FindPress(const Learning& learning, const JOYINFOEX& sample, bool axesToo) {
    Press taken{Found::Nothing, 0};
    for (int i = 0; i < kSourceCount; ++i) {
        const InputSource source = SourceAt(i);
        const bool skip = source == learning.skipSource;
        if (!learning.sources[i].ready || (!axesToo && !skip && source.kind == SourceKind::Axis) ||
            !PressedAlone(learning, sample, source)) {
            continue;
        }
        if (skip) {
            return Press{Found::Skip, i};
        }
        if (Free(learning, source)) {
            return Press{Found::Source, i};
        }
        if (taken.found == Found::Nothing) {
            taken = Press{Found::Taken, i};
        }
    }
    return taken;
}

void PrintSource(InputSource source) {
    char field[kSourceSize];
    FormatSource(source, field);
    printf(kLearnedSource, field);
}

// The line for a press of a source that another input has.
void PrintTaken(const Learning& learning, InputSource source, int at) {
    char field[kSourceSize];
    FormatSource(source, field);
    printf(kSourceTaken, field,
           at == kPairHigh ? learning.texts->pairHigh : learning.texts->inputs[at]);
}

// Waits for a press and its let-go; gives kNoSource for key 1's source. A
// press of a source taken already gets its line, once a press, where
// answerAll says (every one, or only the pair's first source), and the wait
// goes on.
InputSource LearnPress(Learning& learning, bool axesToo, bool answerAll) {
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        const Press press = FindPress(learning, sample, axesToo);
        Observe(learning, sample);
        const InputSource source = SourceAt(press.index);
        switch (press.found) {
        case Found::Nothing:
            break;
        case Found::Taken: {
            const int at = LearntAt(learning, source);
            if (at >= 0 && (answerAll || at == kPairHigh)) {
                Count(learning, press.index);
                PrintTaken(learning, source, at);
            }
            break;
        }
        case Found::Skip:
        case Found::Source: {
            const InputSource learned = press.found == Found::Skip ? kNoSource : source;
            Count(learning, press.index);
            PrintSource(learned);
            WaitLetGo(learning, press.index);
            return learned;
        }
        }
    }
}

// One axis through a turn, as the judge sees it: the places where a motion
// left it (a move of kPlatterMotion or more from the last such place), the
// first end it reached, and its net motion.
struct AxisTurn {
    DWORD places[kPlatterValues];
    int placeCount;
    bool reachedEnd;
    DWORD end;
    std::int32_t motion;
    DWORD last; // where the last motion left it
};

void AddPlace(AxisTurn& turn, DWORD value) {
    for (int i = 0; i < turn.placeCount; ++i) {
        if (turn.places[i] == value) {
            return;
        }
    }
    if (turn.placeCount < kPlatterValues) {
        turn.places[turn.placeCount++] = value;
    }
}

// A sample of the axis in the turn; false when it is no motion.
bool Follow(AxisTurn& turn, DWORD value) {
    if (!turn.reachedEnd && (value == kAxisLowEnd || value == kAxisHighEnd)) {
        turn.reachedEnd = true;
        turn.end = value;
    }
    const std::int32_t motion = Motion(turn.last, value);
    if (!IsMotion(motion)) {
        return false;
    }
    AddPlace(turn, value);
    turn.motion += motion;
    turn.last = value;
    return true;
}

enum class Turn { Judged, Unclear, Pressed };

// Follows the axis from the sample in which it left its rest, the last one
// looked at, until it has been still (no motion) for kStillSamples samples,
// and gives what the turn shows it to be: Unclear where it shows neither an
// end nor a platter. A press that counts at the turntable's prompt ends the
// following at once (Pressed, with the press).
Turn FollowTurn(Learning& learning, Axis axis, TurntableReading& reading, Press& press) {
    AxisTurn turn{};
    turn.last = AxisValue(learning.rest, axis);
    AddPlace(turn, turn.last);
    Follow(turn, AxisValue(learning.previous, axis));
    for (int still = 0; still < kStillSamples;) {
        const JOYINFOEX& sample = NextSample(learning);
        press = FindPress(learning, sample, false);
        Observe(learning, sample);
        if (press.found == Found::Source || press.found == Found::Skip) {
            return Turn::Pressed;
        }
        still = Follow(turn, AxisValue(learning.previous, axis)) ? 0 : still + 1;
    }
    learning.rest = learning.previous;
    reading = kNoTurntable;
    reading.axis = axis;
    if (turn.reachedEnd && turn.placeCount <= kEndsValues) {
        reading.kind = TurntableKind::AxisEnds;
        reading.reversed = turn.end == kAxisLowEnd;
        return Turn::Judged;
    }
    if (turn.placeCount >= kPlatterValues && turn.motion != 0) {
        reading.kind = TurntableKind::Platter;
        reading.reversed = turn.motion < 0;
        return Turn::Judged;
    }
    return Turn::Unclear;
}

// The first axis no key reads that has moved from its rest: a move of less
// than kPlatterMotion, a tremble, is none.
bool AxisMoved(const Learning& learning, const JOYINFOEX& sample, Axis& axis) {
    for (int a = 0; a < kAxisCount; ++a) {
        const Axis candidate = static_cast<Axis>(a);
        if (FreeForTurntable(learning, candidate) &&
            IsMotion(Motion(AxisValue(learning.rest, candidate), AxisValue(sample, candidate)))) {
            axis = candidate;
            return true;
        }
    }
    return false;
}

// A press at the turntable's prompt: key 1's source leaves the turntable
// out; another source is one way of a turntable on two sources, and the
// other way is asked for.
TurntableReading LearnPair(Learning& learning, Press press) {
    Count(learning, press.index);
    if (press.found == Found::Skip) {
        PrintSource(kNoSource);
        WaitLetGo(learning, press.index);
        return kNoTurntable;
    }
    const InputSource high = SourceAt(press.index);
    PrintSource(high);
    WaitLetGo(learning, press.index);
    Take(learning, high);
    learning.place = kPairLow;
    printf("%s", learning.texts->otherWay);
    const InputSource low = LearnPress(learning, false, false);
    if (low.kind == SourceKind::None) {
        return kNoTurntable;
    }
    return TurntableReading{TurntableKind::Pair, kAxisX, false, low, high};
}

// Waits for the first press that counts (key 1's source, or a button or hat
// direction not yet taken) or the first axis no key reads leaving its rest,
// and follows that axis through its turn; a press while it is followed
// counts at once.
TurntableReading LearnTurntable(Learning& learning) {
    printf("%s", learning.texts->turntable);
    learning.place = kPairHigh;
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        Press press = FindPress(learning, sample, false);
        Axis axis = kAxisX;
        const bool moved = AxisMoved(learning, sample, axis);
        Observe(learning, sample);
        if (press.found == Found::Source || press.found == Found::Skip) {
            return LearnPair(learning, press);
        }
        if (!moved) {
            continue;
        }
        TurntableReading reading;
        switch (FollowTurn(learning, axis, reading, press)) {
        case Turn::Judged: {
            char field[kFieldSize];
            FormatTurntable(reading, field);
            printf(kLearnedSource, field);
            return reading;
        }
        case Turn::Pressed:
            return LearnPair(learning, press);
        case Turn::Unclear:
            printf("%s", kTurntableUnclear);
            break;
        }
    }
}

} // namespace

void LearnLayout(ControllerId controller, PlayerSlot player, ControllerLayout& layout) {
    Learning learning{};
    learning.controller = controller;
    learning.texts = &kLearningTexts[player - 1];
    learning.request = SampleRequest();
    learning.skipSource = kNoSource;

    printf("%s", learning.texts->header);
    printf("%s", kLearnLayout);
    Observe(learning, NextSample(learning));
    learning.rest = learning.previous;
    for (int i = 0; i < kInputCount; ++i) {
        printf("%s", InputPrompt(*learning.texts, i));
        learning.place = i;
        const InputSource source = LearnPress(learning, true, true);
        Take(learning, source);
        if (i == 0) {
            learning.skipSource = source;
        }
    }
    const TurntableReading turntable = LearnTurntable(learning);
    layout = learning.layout;
    layout.turntable = turntable;
}

} // namespace spintap
