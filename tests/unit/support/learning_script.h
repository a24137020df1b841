// What the 1P controller shows while spintap-any learns its layout, sample
// by sample (Scenario::learning), written as the player's actions: a press
// held for a few samples and let go, a turn of the turntable and its stop.
// Each action starts from where the controller rests after the one before.
#pragma once

#include "controller_layout.h"
#include "readings.h"

#include <cstdint>
#include <vector>

namespace support {

// One step of a 256-step axis: step s reads s * 257.
constexpr DWORD kStep256 = 257;

struct LearningScript {
    Reading rest; // the controller with nothing pressed
    std::vector<Reading> samples;

    // Starts with 6 samples at rest, the first of them the rest that
    // learning takes.
    explicit LearningScript(Reading atRest);

    // `count` samples at rest.
    LearningScript& Still(int count);
    // Held over the rest for 6 samples, then let go for 12 (a let-go takes
    // 10).
    LearningScript& Press(const Reading& held);
    // Shown over the rest for `count` samples.
    LearningScript& Show(const Reading& shown, int count);
    // Held over the rest while the axis goes through the values in turn, a
    // sample each (the hand moving it), then let go for 12 samples with the
    // axis resting at the last value from then on.
    LearningScript& Brush(const Reading& held, spintap::Axis axis,
                          const std::vector<DWORD>& values);
    // The controller rests so from now on (no sample added).
    LearningScript& RestAt(const Reading& atRest);
    // `count` samples that fail.
    LearningScript& Fail(int count);
    // The axis through the values in turn, each for `each` samples; it rests
    // at the last one from then on, and stays there for 120 samples first.
    LearningScript& Turn(spintap::Axis axis, const std::vector<DWORD>& values, int each);
};

// The axis one step of a 256-step axis higher in every other stretch of
// `every` samples, from the second on (round the circle past 65535); failed
// samples stay failed.
void Tremble(std::vector<Reading>& samples, spintap::Axis axis, int every);

// Noise far above a step: the axis `by` units higher in every other
// stretch of `every` samples, from the second on, over the samples from
// `from` up to `to` (round the circle past 65535); failed samples stay
// failed.
void Jitter(std::vector<Reading>& samples, spintap::Axis axis, int every, DWORD by,
            std::size_t from = 0, std::size_t to = SIZE_MAX);

// The values of a 256-step axis from step `from` (not included), `count`
// steps up (by = 1) or down (by = -1), round the circle past 255.
std::vector<DWORD> Steps256(int from, int by, int count);

} // namespace support
