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

// An axis that wanders this far at rest, a quarter of its range, is noise
// (a floating pin, a worn stick): the turntable's prompt does not follow it.
constexpr std::int32_t kNoisySpread = 16384;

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

// How far apart two positions of an axis are, the short way round.
std::int32_t Distance(DWORD from, DWORD to) {
    const std::int32_t motion = Motion(from, to);
    return motion < 0 ? -motion : motion;
}

// Whether a move leaves the band about where it started.
bool IsMotion(std::int32_t motion, std::int32_t band = kPlatterMotion) {
    return Reaches(motion, band);
}

bool AtAnEnd(DWORD value) {
    return value == kAxisLowEnd || value == kAxisHighEnd;
}

// Whether a press of each source would count now.
struct SourceState {
    bool ready;   // it has read released since the learning began, or been let go
                  // since its last press counted
    bool counted; // its last press counted, and it has not been let go since
    int released; // good samples in a row it has read released, up to kLetGoSamples
    bool jumped;  // an axis end: it reads pressed since a jump from the axis's
                  // rest in the middle of its range
};

// Where the source being learnt goes: an input index, or one of the two
// sources of a turntable on two sources.
constexpr int kPairHigh = kInputCount;
constexpr int kPairLow = kInputCount + 1;

// One axis through a turn, as the judge sees it: the places where a motion
// left it (a move out of the axis's band from the last such place), the
// first end it reached, and its net motion.
struct AxisTurn {
    bool followed;
    DWORD places[kPlatterValues];
    int placeCount;
    bool reachedEnd;
    DWORD end;
    std::int32_t motion;
    DWORD last; // where the last motion left it
    int still;  // samples since the last motion
};

// How far an axis has wandered since a stretch at rest began, counted only
// where it came back: its moves split into runs one way, each ended where it
// turns back, the widest it went back over the run before. Noise turns back
// again and again by about as far as it went; a platter moved one way never
// turns back, and one that trembles back after a brush goes back a tremble.
struct Wander {
    DWORD last;          // where it was in the last sample
    int way;             // the way of its run: 1 up, -1 down, 0 no move yet
    DWORD runFrom;       // where its run began
    std::int32_t before; // how far the run before went
    std::int32_t widest; // the farthest a run went back over the one before
};

struct Learning {
    ControllerId controller;
    const LearningTexts* texts;
    JOYINFOEX request;  // one request for every sample, as the assignment has
    JOYINFOEX previous; // the last good sample looked at
    SourceState sources[kSourceCount];
    // Where each axis rests, that a key's jump to an end starts from: where
    // it was in the last sample of the last let-go; one that was at an end
    // then rests wherever it stays off the end (two samples in a row within
    // a tremble), as a released button does. A trigger resting at its end
    // and pulled or let go through the middle of its range never stays
    // there, so it never jumps from a rest.
    DWORD axisRest[kAxisCount];
    bool restAtEnd[kAxisCount];
    // The noise of each axis: the widest it came back in one press and
    // let-go of the keys before the last (the controller at rest but for the
    // source pressed, whose axis, if it is one, a key reads, and a platter the
    // hand may move), while `measuring`.
    std::int32_t spread[kAxisCount];
    Wander wander[kAxisCount];
    bool measuring;
    // The turntable's axes, from the last input's press on: each followed
    // once it leaves its band about where it rested.
    bool watching;
    bool followable[kAxisCount];
    DWORD turnRest[kAxisCount];
    AxisTurn turns[kAxisCount];
    // What is learnt so far: the keys, and the turntable's pair once its
    // first source is; what is not learnt yet has no source.
    ControllerLayout layout;
    int place;              // where the source being learnt goes
    InputSource skipSource; // key 1's source, which leaves an input out
};

const JOYINFOEX& NextSample(Learning& learning) {
    return NextGoodSample(learning.controller, learning.request);
}

// The band about where an axis rests that a move must leave to start or go
// on with a turn: twice its noise, and never less than a platter's motion.
std::int32_t Band(const Learning& learning, Axis axis) {
    const std::int32_t twice = 2 * learning.spread[axis];
    return twice > kPlatterMotion ? twice : kPlatterMotion;
}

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
bool Follow(AxisTurn& turn, DWORD value, std::int32_t band) {
    if (!turn.reachedEnd && AtAnEnd(value)) {
        turn.reachedEnd = true;
        turn.end = value;
    }
    const std::int32_t motion = Motion(turn.last, value);
    if (!IsMotion(motion, band)) {
        return false;
    }
    AddPlace(turn, value);
    turn.motion += motion;
    turn.last = value;
    return true;
}

// An axis the turntable may be on, in a sample: one not followed yet is
// followed from where it rested once it leaves its band; a followed one
// goes on.
void WatchAxis(Learning& learning, Axis axis, DWORD value) {
    if (!learning.followable[axis]) {
        return;
    }
    AxisTurn& turn = learning.turns[axis];
    const std::int32_t band = Band(learning, axis);
    if (!turn.followed) {
        if (!IsMotion(Motion(learning.turnRest[axis], value), band)) {
            return;
        }
        turn = AxisTurn{};
        turn.followed = true;
        turn.last = learning.turnRest[axis];
        AddPlace(turn, turn.last);
    }
    turn.still = Follow(turn, value, band) ? 0 : turn.still + 1;
}

// The axis's next sample in a stretch measured for noise: a run ends where
// it turns back, and how far the axis has gone back counts up to the run
// before.
void MeasureWander(Wander& wander, DWORD value) {
    const std::int32_t step = Motion(wander.last, value);
    if (step != 0) {
        const int way = step > 0 ? 1 : -1;
        if (wander.way != 0 && way != wander.way) {
            wander.before = Distance(wander.runFrom, wander.last);
            wander.runFrom = wander.last;
        }
        wander.way = way;
        wander.last = value;
    }
    const std::int32_t back = Distance(wander.runFrom, value);
    const std::int32_t cameBack = back < wander.before ? back : wander.before;
    wander.widest = cameBack > wander.widest ? cameBack : wander.widest;
}

// Whether the axis, at an end in this sample, jumped there straight from its
// rest (the sample before within a tremble of it), a rest in the middle of
// its range.
bool JumpedFromRest(const Learning& learning, Axis axis) {
    const DWORD rest = learning.axisRest[axis];
    return rest >= kKeyAxisRestLow && rest <= kKeyAxisRestHigh &&
           !IsMotion(Motion(rest, AxisValue(learning.previous, axis)));
}

// Takes in a sample once it has been looked at: what each source read, how
// far each axis wandered, where an axis that rested at an end rests now,
// and the turntable's axes when they are watched.
void Observe(Learning& learning, const JOYINFOEX& sample) {
    for (int i = 0; i < kSourceCount; ++i) {
        SourceState& state = learning.sources[i];
        const InputSource source = SourceAt(i);
        if (ReadsPressed(sample, source)) {
            if (source.kind == SourceKind::Axis && !ReadsPressed(learning.previous, source)) {
                state.jumped = JumpedFromRest(learning, source.axis);
            }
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
    for (int a = 0; a < kAxisCount; ++a) {
        const Axis axis = static_cast<Axis>(a);
        const DWORD value = AxisValue(sample, axis);
        if (learning.measuring) {
            MeasureWander(learning.wander[a], value);
        }
        if (learning.restAtEnd[a] && !AtAnEnd(value) &&
            !IsMotion(Motion(AxisValue(learning.previous, axis), value))) {
            learning.axisRest[a] = value;
        }
        if (learning.watching) {
            WatchAxis(learning, axis, value);
        }
    }
    learning.previous = sample;
}

// The last sample looked at as where the controller rests.
void TakeRest(Learning& learning) {
    for (int a = 0; a < kAxisCount; ++a) {
        learning.axisRest[a] = AxisValue(learning.previous, static_cast<Axis>(a));
        learning.restAtEnd[a] = AtAnEnd(learning.axisRest[a]);
    }
}

// A press that counted: the source counts again once it has been let go.
void Count(Learning& learning, int index) {
    SourceState& state = learning.sources[index];
    state.ready = false;
    state.counted = true;
    state.released = 0;
}

// Waits until the source of a press that counted has been let go, and takes
// the last sample of its let-go as the controller's new rest; a stretch
// measured for noise ends with it. A bounce, the source reading pressed
// again within kLetGoSamples, is the same press.
void WaitLetGo(Learning& learning, int index) {
    while (!learning.sources[index].ready) {
        Observe(learning, NextSample(learning));
    }
    TakeRest(learning);
    if (learning.measuring) {
        for (int a = 0; a < kAxisCount; ++a) {
            if (learning.wander[a].widest > learning.spread[a]) {
                learning.spread[a] = learning.wander[a].widest;
            }
        }
        learning.measuring = false;
    }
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

// From the last sample looked at on, the axes the turntable may be on are
// watched, each from where it is now.
void WatchTurns(Learning& learning) {
    learning.watching = true;
    for (int a = 0; a < kAxisCount; ++a) {
        const Axis axis = static_cast<Axis>(a);
        learning.followable[a] =
            learning.spread[a] < kNoisySpread && FreeForTurntable(learning, axis);
        learning.turnRest[a] = AxisValue(learning.previous, axis);
        learning.turns[a] = AxisTurn{};
    }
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

// The source a press of this one is answered with, being another input's:
// the source itself where an input has it; at the turntable's prompt, for
// an axis end whose other end a key has, that end, since an axis a key
// reads is no turntable and a turn of it the other way would go unanswered;
// -1 for none.
int TakenAs(const Learning& learning, int index) {
    const InputSource source = SourceAt(index);
    if (LearntAt(learning, source) >= 0) {
        return index;
    }
    if (learning.place == kPairHigh && source.kind == SourceKind::Axis) {
        const int otherEnd = kButtonCount + ((index - kButtonCount) ^ 1);
        if (LearntAt(learning, SourceAt(otherEnd)) >= 0) {
            return otherEnd;
        }
    }
    return -1;
}

// Whether a source is pressed in this sample in a way that names it: the
// hat pointing its way alone, not in a diagonal; an axis at an end that it
// jumped to straight from its rest in the middle of its range, in this
// sample or since.
bool PressedAlone(const Learning& learning, const JOYINFOEX& sample, int index) {
    const InputSource source = SourceAt(index);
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
        return ReadsPressed(learning.previous, source) ? learning.sources[index].jumped
                                                       : JumpedFromRest(learning, source.axis);
    }
    return true;
}

enum class Found { Nothing, Source, Skip, Taken };

struct Press {
    Found found;
    int index; // in SourceAt's order: the source found, or key 1's for Skip
    int skip;  // key 1's source pressed with the source found or the presses to
               // answer; -1 none
    int takenCount;
    int taken[kSourceCount]; // the presses to answer (TakenAs), in SourceAt's order
};

// The press that counts in this sample: the first source, in SourceAt's
// order, free for the place being learnt (with key 1's source, if pressed
// too, counted with it), else key 1's source pressed alone, which leaves the
// place out (pressed with a source to answer, it is counted with those).
// At the turntable's prompt key 1's source wins at once, and there and at
// the prompt for the other way only buttons and hat directions count (an
// axis is a turn; key 1's source counts whatever it is). Else every press
// of a source another input has (TakenAs), to be answered: at a key prompt
// and the turntable's prompt any, at the other way's only the pair's first
// source.
Press FindPress(const Learning& learning, const JOYINFOEX& sample) {
    const bool turntable = learning.place >= kInputCount;
    Press press{Found::Nothing, 0, -1, 0, {}};
    int free = -1;
    for (int i = 0; i < kSourceCount; ++i) {
        const InputSource source = SourceAt(i);
        if (!learning.sources[i].ready || !PressedAlone(learning, sample, i)) {
            continue;
        }
        if (source == learning.skipSource) {
            press.skip = i;
            continue;
        }
        if (free < 0 && !(turntable && source.kind == SourceKind::Axis) && Free(learning, source)) {
            free = i;
            continue;
        }
        const int named = TakenAs(learning, i);
        if (named >= 0 &&
            (learning.place != kPairLow || LearntAt(learning, SourceAt(named)) == kPairHigh)) {
            press.taken[press.takenCount++] = i;
        }
    }
    if (press.skip >= 0 && (learning.place == kPairHigh || (free < 0 && press.takenCount == 0))) {
        press.found = Found::Skip;
        press.index = press.skip;
        press.skip = -1;
    } else if (free >= 0) {
        press.found = Found::Source;
        press.index = free;
    } else if (press.takenCount > 0) {
        press.found = Found::Taken;
    }
    return press;
}

void PrintSource(InputSource source) {
    if (source.kind == SourceKind::None) {
        printf("%s", kLearnedLeftOut);
        return;
    }
    char field[kSourceSize];
    FormatSource(source, field);
    printf(kLearnedSource, field);
}

// The prompt for the place being learnt.
const char* Prompt(const Learning& learning) {
    if (learning.place < kInputCount) {
        return InputPrompt(*learning.texts, learning.place);
    }
    return learning.place == kPairHigh ? learning.texts->turntable : learning.texts->otherWay;
}

// Answers each press of a source another input has (TakenAs), once a
// press, with the line that names that source and its input, and shows the
// prompt again; key 1's source pressed with them counts with them.
void AnswerTaken(Learning& learning, const Press& press) {
    for (int k = 0; k < press.takenCount; ++k) {
        const int index = press.taken[k];
        const InputSource source = SourceAt(TakenAs(learning, index));
        const int at = LearntAt(learning, source);
        char field[kSourceSize];
        FormatSource(source, field);
        printf(kSourceTaken, field,
               at == kPairHigh ? learning.texts->pairHigh : learning.texts->inputs[at]);
        Count(learning, index);
    }
    if (press.skip >= 0) {
        Count(learning, press.skip);
    }
    printf("%s", Prompt(learning));
}

// A press that counts: prints what it was taken as, puts it in its place
// (key 1's source: none) and waits for its let-go. The let-go of a key's
// press before the last is measured for noise; from the last key's press
// on, the turntable's axes are watched.
InputSource TakePress(Learning& learning, const Press& press) {
    const InputSource source = press.found == Found::Skip ? kNoSource : SourceAt(press.index);
    Count(learning, press.index);
    if (press.skip >= 0) {
        Count(learning, press.skip);
    }
    PrintSource(source);
    if (learning.place < kInputCount) {
        Take(learning, source);
    }
    if (learning.place < kInputCount - 1) {
        learning.measuring = true;
        for (int a = 0; a < kAxisCount; ++a) {
            const DWORD at = AxisValue(learning.previous, static_cast<Axis>(a));
            learning.wander[a] = Wander{at, 0, at, 0, 0};
        }
    } else if (learning.place == kInputCount - 1) {
        WatchTurns(learning);
    }
    WaitLetGo(learning, press.index);
    return source;
}

// Waits for a press that counts and its let-go; gives kNoSource for key 1's
// source. A press of a source taken already is answered, and the wait goes
// on.
InputSource LearnPress(Learning& learning) {
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        const Press press = FindPress(learning, sample);
        Observe(learning, sample);
        switch (press.found) {
        case Found::Nothing:
            break;
        case Found::Taken:
            AnswerTaken(learning, press);
            break;
        case Found::Skip:
        case Found::Source:
            return TakePress(learning, press);
        }
    }
}

enum class Turn { Judged, Unclear };

// What a turn followed until it was still for kStillSamples samples shows
// the axis to be: Unclear where it shows neither an end nor a platter.
Turn Judge(const AxisTurn& turn, Axis axis, TurntableReading& reading) {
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

bool AnyFollowed(const Learning& learning) {
    for (const AxisTurn& turn : learning.turns) {
        if (turn.followed) {
            return true;
        }
    }
    return false;
}

// Judges each axis followed that has been still for kStillSamples samples:
// true, with its reading, for the first one judged, which ends the
// watching. One unclear is followed again from where it stopped; the line
// that says so comes once no axis is followed any more.
bool JudgeStillTurns(Learning& learning, TurntableReading& reading) {
    for (int a = 0; a < kAxisCount; ++a) {
        AxisTurn& turn = learning.turns[a];
        if (!turn.followed || turn.still < kStillSamples) {
            continue;
        }
        const Axis axis = static_cast<Axis>(a);
        if (Judge(turn, axis, reading) == Turn::Judged) {
            learning.watching = false;
            return true;
        }
        turn.followed = false;
        learning.turnRest[a] = AxisValue(learning.previous, axis);
        if (!AnyFollowed(learning)) {
            printf("%s", kTurntableUnclear);
        }
    }
    return false;
}

// A press at the turntable's prompt: key 1's source leaves the turntable
// out; another source is one way of a turntable on two sources, and the
// other way is asked for.
TurntableReading LearnPair(Learning& learning, const Press& press) {
    learning.watching = false;
    const InputSource high = TakePress(learning, press);
    if (high.kind == SourceKind::None) {
        return kNoTurntable;
    }
    Take(learning, high);
    learning.place = kPairLow;
    printf("%s", learning.texts->otherWay);
    const InputSource low = LearnPress(learning);
    if (low.kind == SourceKind::None) {
        return kNoTurntable;
    }
    return TurntableReading{TurntableKind::Pair, kAxisX, false, low, high};
}

// Waits for the first press that counts (key 1's source, or a button or hat
// direction not yet taken), answering presses of taken sources, while it
// follows every axis no key reads and no noise hides that leaves its band,
// from the last key's press on; the first axis judged after kStillSamples
// still samples is the turntable. A press counts at once, an axis followed
// or not.
TurntableReading LearnTurntable(Learning& learning) {
    printf("%s", learning.texts->turntable);
    learning.place = kPairHigh;
    for (int a = 0; a < kAxisCount; ++a) {
        if (!learning.turns[a].followed) {
            learning.turnRest[a] = learning.axisRest[a];
        }
    }
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        const Press press = FindPress(learning, sample);
        Observe(learning, sample);
        if (press.found == Found::Source || press.found == Found::Skip) {
            return LearnPair(learning, press);
        }
        if (press.found == Found::Taken) {
            AnswerTaken(learning, press);
        }
        TurntableReading reading;
        if (JudgeStillTurns(learning, reading)) {
            char field[kFieldSize];
            FormatTurntable(reading, field);
            printf(kLearnedSource, field);
            return reading;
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
    TakeRest(learning);
    for (int i = 0; i < kInputCount; ++i) {
        printf("%s", InputPrompt(*learning.texts, i));
        learning.place = i;
        const InputSource source = LearnPress(learning);
        if (i == 0) {
            learning.skipSource = source;
        }
    }
    const TurntableReading turntable = LearnTurntable(learning);
    layout = learning.layout;
    layout.turntable = turntable;
}

} // namespace spintap
