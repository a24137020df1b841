// How the cycle benchmark drives its platform.
//
// The benchmark's platform answers the core's calls with next to no work:
// every joystick id shows the same precomputed pattern, one entry per
// polling cycle, over and over; nothing is recorded but two counts.
#pragma once

#include "platform.h"

#include <cstdint>

namespace pattern {

// What the joystick shows in one polling cycle; the axes after Y and the
// hat centred unless given.
struct Sample {
    DWORD buttons;
    DWORD x;
    DWORD y;
    DWORD z = 32767;
    DWORD r = 32767;
    DWORD u = 32767;
    DWORD v = 32767;
    DWORD pov = 65535;
};

// From the next polling cycle on, cycle k shows samples[k % count]; the
// array must outlive its use.
void Show(const Sample* samples, int count);

// Lets the next ConversionLoop run this many polling cycles: the console
// reports a key at the end of the last one.
void EndAfter(std::int64_t cycles);

// With true, the window in front is another one in every polling cycle, so
// that the core judges it anew in each; with false, there is none.
void ChangeWindowEveryCycle(bool changes);

// Polling cycles completed and key events injected since the process began.
std::int64_t Cycles();
std::int64_t KeyEvents();

} // namespace pattern
