// The rules of the analog platter and of the debounce, worked out for the
// fuzz targets on their own, sample by sample, to check the converter's keys
// against.
//
// The platter, with a feel of T steps and a hold of H samples (a step is 256
// units; by default T = 2, H = 100): idle, a press needs T steps from the
// start, the place where the platter last came to rest; it comes to rest
// when H samples in a row bring no move of a step from where the last such
// move left it, and the start is then where it is. Held, a step the held way
// from where the last counted move left it counts, and T steps the other way
// count and turn the key round; the key goes up in the first sample that
// finds more than H samples since the last counted move, and the platter is
// at rest there. A failed sample forgets the position. Motion is measured
// the shortest way round a circle one axis step longer than the range,
// 65535 + s units: s is the smallest nonzero difference below 32768 seen
// between two successive good samples of that player (257 until a smaller
// one is seen), updated before the sample is measured; a failed sample
// breaks the pair but s stays. On an even circle an exact half is low:
// motion runs from -C/2 to C/2 - 1.
//
// The debounce: a direction, or a key's press, is reported once it has read
// so in delay + 1 good samples in a row; a failed sample reports nothing and
// neither breaks nor extends the run.
#pragma once

#include <cstdint>

namespace rules {

constexpr std::int32_t kStepUnits = 256;
constexpr std::int32_t kDefaultSteps = 2;
constexpr std::int32_t kDefaultHold = 100;

// The highest an axis reads, and the axis step assumed until two samples
// show a smaller one.
constexpr std::int32_t kTopPosition = 65535;
constexpr std::int32_t kFirstStep = 257;
constexpr std::int32_t kLargestStep = 32767;

// The signed motion from one position to another, the shortest way round a
// circle of `circle` units; a way of exactly half the circle is downward.
inline std::int32_t ShortestWay(std::int32_t from, std::int32_t to, std::int32_t circle) {
    std::int64_t up = (static_cast<std::int64_t>(to) - from) % circle;
    if (up < 0) {
        up += circle;
    }
    // up is the way round toward higher values, circle - up the other way.
    return static_cast<std::int32_t>(2 * up < circle ? up : up - circle);
}

// One player's platter: the raw direction after each sample, 0 idle, 1 low
// (toward lower positions), 2 high.
struct Platter {
    std::int32_t steps = kDefaultSteps;
    std::int32_t hold = kDefaultHold;

    bool hasStart = false;
    std::int32_t start = 0;   // where the platter last came to rest
    std::int32_t counted = 0; // where the last move that counted left it
    bool atRest = false;
    std::int64_t since = 0; // good samples since that move
    int raw = 0;
    std::int32_t step = kFirstStep;
    bool hasPrevious = false; // the previous sample was good
    std::int32_t previous = 0;

    void Rest(std::int32_t x) {
        start = x;
        counted = x;
        atRest = true;
        since = 0;
    }

    int Next(bool fails, std::int32_t x) {
        if (fails) {
            hasStart = false;
            hasPrevious = false;
            raw = 0;
            return raw;
        }
        if (hasPrevious) {
            const std::int32_t difference = x > previous ? x - previous : previous - x;
            if (difference > 0 && difference <= kLargestStep && difference < step) {
                step = difference;
            }
        }
        hasPrevious = true;
        previous = x;
        if (!hasStart) {
            hasStart = true;
            raw = 0;
            Rest(x);
            return raw;
        }
        const std::int32_t circle = kTopPosition + step;
        const std::int32_t press = steps * kStepUnits;
        if (raw == 0) {
            const std::int32_t fromStart = ShortestWay(start, x, circle);
            const std::int32_t moved = ShortestWay(counted, x, circle);
            if (fromStart >= press || -fromStart >= press) {
                raw = fromStart > 0 ? 2 : 1;
                counted = x;
                since = 0;
            } else if (moved >= kStepUnits || -moved >= kStepUnits) {
                counted = x;
                since = 0;
                atRest = false;
            } else if (!atRest && ++since >= hold) {
                Rest(x);
            }
            return raw;
        }
        const std::int32_t moved = ShortestWay(counted, x, circle);
        const bool heldWay = (moved > 0) == (raw == 2);
        const std::int32_t size = moved < 0 ? -moved : moved;
        if ((heldWay && size >= kStepUnits) || (!heldWay && size >= press)) {
            raw = moved > 0 ? 2 : 1;
            counted = x;
            since = 0;
        } else if (++since > hold) {
            raw = 0;
            Rest(x);
        }
        return raw;
    }
};

// The debounce of one raw reading (a turntable direction, or 1 for a key
// held), 0 for nothing: what is reported after this sample.
struct Debounce {
    int reading = 0;
    std::int64_t run = 0; // good samples in a row that read `reading`

    int Next(bool fails, int raw, std::int32_t delay) {
        if (fails) {
            return 0;
        }
        if (raw != reading) {
            reading = raw;
            run = 0;
        }
        if (raw == 0) {
            return 0;
        }
        ++run;
        return run > delay ? raw : 0;
    }
};

} // namespace rules
