#include "layout_learning.h"

#include "any_messages.h"
#include "converter_platform.h"
#include "layout_code.h"
#include "platter.h"
#include "sampling.h"

namespace spintap {
namespace {

// Samples per still stretch that ends a turn: about 300 ms at one sample
// every 3 ms.
constexpr int kStillSamples = 100;

// An axis that shows at least this many values in a turn is a platter.
constexpr int kPlatterValues = 8;

// An axis that reaches an end showing at most this many values is a
// turntable read at its ends.
constexpr int kEndsValues = 3;

// Every source a key may have, in the order they are looked at when
// several leave their rest in one sample: buttons, axis ends, hat.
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

// Where the source being learnt goes: an input index, or one of the two
// sources of a turntable on two sources.
constexpr int kPairHigh = kInputCount;
constexpr int kPairLow = kInputCount + 1;

struct Learning {
    ControllerId controller;
    JOYINFOEX request; // one request for every sample, as the assignment has
    JOYINFOEX rest;    // the controller with nothing pressed
    // What is learnt so far: the keys, and the turntable's pair once its
    // first source is; what is not learnt yet has no source.
    ControllerLayout layout;
    int place;              // where the source being learnt goes
    InputSource skipSource; // key 1's source, which leaves an input out
};

// The next good sample: one sample every 3 ms, failed ones passed over.
const JOYINFOEX& NextSample(Learning& learning) {
    for (;;) {
        const bool good = joyGetPosEx(static_cast<UINT>(learning.controller), &learning.request) ==
                          JOYERR_NOERROR;
        Sleep(kSamplePauseMs);
        if (good) {
            return learning.request;
        }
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

// Puts the source learnt in its place.
void Take(Learning& learning, InputSource source) {
    learning.layout = WithSource(learning, learning.place, source);
}

// Whether a source reads pressed in this sample and did not at rest; an axis
// must jump there straight from its rest value, since one that passes
// through other values on the way is a platter.
bool LeavesRest(const Learning& learning, const JOYINFOEX& previous, const JOYINFOEX& sample,
                InputSource source) {
    if (!ReadsPressed(sample, source) || ReadsPressed(learning.rest, source)) {
        return false;
    }
    if (source.kind == SourceKind::Axis) {
        return AxisValue(previous, source.axis) == AxisValue(learning.rest, source.axis);
    }
    return true;
}

enum class Found { Nothing, Source, Skip };

// The first source free for the place being learnt that leaves its rest in
// this sample; or key 1's source pressed again. With axesToo false only
// buttons and hat directions count, as for a turntable on two sources (key
// 1's source counts whatever it is).
Found FindPressed(const Learning& learning, const JOYINFOEX& previous, const JOYINFOEX& sample,
                  bool axesToo, InputSource& found) {
    for (int i = 0; i < kSourceCount; ++i) {
        const InputSource source = SourceAt(i);
        const bool skip = source == learning.skipSource;
        if ((!axesToo && !skip && source.kind == SourceKind::Axis) ||
            !LeavesRest(learning, previous, sample, source)) {
            continue;
        }
        if (skip) {
            return Found::Skip;
        }
        if (Free(learning, source)) {
            found = source;
            return Found::Source;
        }
    }
    return Found::Nothing;
}

// Waits until the source reads as at rest again, and takes that sample as
// the controller's new rest.
void WaitBackAtRest(Learning& learning, InputSource source) {
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        if (!ReadsPressed(sample, source)) {
            learning.rest = sample;
            return;
        }
    }
}

void PrintSource(InputSource source) {
    char field[kSourceSize];
    FormatSource(source, field);
    printf(kLearnedSource, field);
}

// Waits for a press and its release; gives kNoSource for key 1's source.
InputSource LearnPress(Learning& learning, bool axesToo) {
    JOYINFOEX previous = learning.rest;
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        InputSource found = kNoSource;
        const Found outcome = FindPressed(learning, previous, sample, axesToo, found);
        if (outcome == Found::Nothing) {
            previous = sample;
            continue;
        }
        const InputSource learned = outcome == Found::Skip ? kNoSource : found;
        PrintSource(learned);
        WaitBackAtRest(learning, outcome == Found::Skip ? learning.skipSource : found);
        return learned;
    }
}

// One axis through a turn: the values it showed, the first end it reached
// and its net motion, the shortest way round between samples.
struct AxisTurn {
    DWORD values[kPlatterValues];
    int valueCount;
    bool reachedEnd;
    DWORD end;
    std::int32_t motion;
    DWORD last;
};

void Add(AxisTurn& turn, DWORD value) {
    for (int i = 0; i < turn.valueCount; ++i) {
        if (turn.values[i] == value) {
            return;
        }
    }
    if (turn.valueCount < kPlatterValues) {
        turn.values[turn.valueCount++] = value;
    }
}

void Follow(AxisTurn& turn, DWORD value) {
    Add(turn, value);
    if (!turn.reachedEnd && (value == kAxisLowEnd || value == kAxisHighEnd)) {
        turn.reachedEnd = true;
        turn.end = value;
    }
    // Round a circle of the axis's values: only the turn's sense is wanted.
    turn.motion +=
        ShortestWayRound(static_cast<std::int32_t>(turn.last), static_cast<std::int32_t>(value),
                         static_cast<std::int32_t>(kAxisValueCount));
    turn.last = value;
}

// Follows the axis from the sample in which it left its rest, the last one
// taken, until it has stayed still for kStillSamples samples, and gives what
// the turn shows it to be; false where it shows neither an end nor a
// platter.
bool JudgeTurn(Learning& learning, Axis axis, TurntableReading& reading) {
    AxisTurn turn{};
    turn.last = AxisValue(learning.rest, axis);
    Add(turn, turn.last);
    Follow(turn, AxisValue(learning.request, axis));
    int still = 0;
    while (still < kStillSamples) {
        const DWORD value = AxisValue(NextSample(learning), axis);
        if (value == turn.last) {
            ++still;
        } else {
            still = 0;
            Follow(turn, value);
        }
    }
    learning.rest = learning.request;
    reading = kNoTurntable;
    reading.axis = axis;
    if (turn.reachedEnd && turn.valueCount <= kEndsValues) {
        reading.kind = TurntableKind::AxisEnds;
        reading.reversed = turn.end == kAxisLowEnd;
        return true;
    }
    if (turn.valueCount >= kPlatterValues && turn.motion != 0) {
        reading.kind = TurntableKind::Platter;
        reading.reversed = turn.motion < 0;
        return true;
    }
    return false;
}

// The first sample that leaves its rest: key 1's source, a button or hat
// direction not yet taken, or an axis no key reads moving off its value.
enum class TurnStart { Skip, Source, Axis };

TurnStart WaitForTurn(Learning& learning, InputSource& source, Axis& axis) {
    JOYINFOEX previous = learning.rest;
    for (;;) {
        const JOYINFOEX& sample = NextSample(learning);
        const Found found = FindPressed(learning, previous, sample, false, source);
        if (found == Found::Skip) {
            return TurnStart::Skip;
        }
        if (found == Found::Source) {
            return TurnStart::Source;
        }
        for (int a = 0; a < kAxisCount; ++a) {
            const Axis candidate = static_cast<Axis>(a);
            if (FreeForTurntable(learning, candidate) &&
                AxisValue(sample, candidate) != AxisValue(learning.rest, candidate)) {
                axis = candidate;
                return TurnStart::Axis;
            }
        }
        previous = sample;
    }
}

TurntableReading LearnTurntable(Learning& learning) {
    printf("%s", kLearnTurntable);
    for (;;) {
        InputSource high = kNoSource;
        Axis axis = kAxisX;
        learning.place = kPairHigh;
        const TurnStart start = WaitForTurn(learning, high, axis);
        if (start == TurnStart::Skip) {
            PrintSource(kNoSource);
            WaitBackAtRest(learning, learning.skipSource);
            return kNoTurntable;
        }
        if (start == TurnStart::Source) {
            PrintSource(high);
            WaitBackAtRest(learning, high);
            Take(learning, high);
            learning.place = kPairLow;
            printf("%s", kLearnTurntableOtherWay);
            const InputSource low = LearnPress(learning, false);
            if (low.kind == SourceKind::None) {
                return kNoTurntable;
            }
            return TurntableReading{TurntableKind::Pair, kAxisX, false, low, high};
        }
        TurntableReading reading;
        if (JudgeTurn(learning, axis, reading)) {
            char field[kFieldSize];
            FormatTurntable(reading, field);
            printf(kLearnedSource, field);
            return reading;
        }
        printf("%s", kTurntableUnclear);
    }
}

} // namespace

void LearnLayout(ControllerId controller, PlayerSlot player, ControllerLayout& layout) {
    Learning learning{};
    learning.controller = controller;
    learning.request = SampleRequest();
    learning.skipSource = kNoSource;

    if (player == kPlayer2) {
        printf("%s", kLearnHeader2P);
    }
    printf("%s", kLearnLayout);
    learning.rest = NextSample(learning);
    for (int i = 0; i < kInputCount; ++i) {
        printf("%s", kLearnInput[i]);
        learning.place = i;
        const InputSource source = LearnPress(learning, true);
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
