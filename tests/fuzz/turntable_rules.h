// The rules of the analog platter and of the debounce, worked out for the
// fuzz targets on their own, sample by sample, to check the converter's keys
// against.
//
// The platter: a motion of 512 units or more from where the last one left
// it counts, and is held for 100 samples after it; a failed sample forgets
// the position. Motion is measured the shortest way round a circle one axis
// step longer than the range, 65535 + s units: s is the smallest nonzero
// difference below 32768 seen between two successive good samples of that
// player (257 until a smaller one is seen), updated before the sample is
// measured; a failed sample breaks the pair but s stays. On an even circle
// an exact half is low: motion runs from -C/2 to C/2 - 1.
//
// The debounce: a direction, or a key's press, is reported once it has read
// so in delay + 1 good samples in a row; a failed sample reports nothing and
// neither breaks nor extends the run.
#pragma once

#include <cstdint>

namespace rules {

constexpr std::int32_t kMotion = 512;
constexpr std::int32_t kHold = 100;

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
    bool hasReference = false;
    std::int32_t reference = 0;
    int raw = 0;
    std::int32_t hold = 0;
    std::int64_t stillFor = 0; // good samples in a row without motion
    std::int32_t step = kFirstStep;
    bool hasPrevious = false; // the previous sample was good
    std::int32_t previous = 0;

    int Next(bool fails, std::int32_t x) {
        if (fails) {
            hasReference = false;
            hasPrevious = false;
            raw = 0;
            hold = 0;
            stillFor = 0;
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
        if (!hasReference) {
            hasReference = true;
            reference = x;
            raw = 0;
            ++stillFor;
            return raw;
        }
        const std::int32_t m = ShortestWay(reference, x, kTopPosition + step);
        if (m >= kMotion || m <= -kMotion) {
            raw = m > 0 ? 2 : 1;
            reference = x;
            hold = kHold;
            stillFor = 0;
        } else {
            ++stillFor;
            if (hold > 0) {
                --hold;
            } else {
                raw = 0;
            }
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
