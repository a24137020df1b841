// What a controller shows to one sample, written in the converter's terms:
// the input indices held and the end the turntable is at.
#pragma once

#include "standin.h"

#include <initializer_list>

namespace support {

using standin::Reading;

const Reading kNothing{};                   // answers; nothing held, axes centred
const Reading kFails = standin::NoAnswer(); // the sample fails
const Reading kLow{true, 0, 32767, 0};      // turntable: Y axis at 0
const Reading kHigh{true, 0, 32767, 65535}; // turntable: Y axis at 65535

// The input indices 0 to 8 held, each at its source on the controller:
// buttons 4, 7, 3, 8, 2 and 5, the X axis at 0, buttons 10 and 9.
Reading Held(std::initializer_list<int> inputs);

// Buttons held by their number, 1 to 32 (button n is bit n - 1).
Reading Buttons(std::initializer_list<int> numbers);

// Both at once: the buttons of both, and each axis off centre where either is.
Reading operator+(Reading a, const Reading& b);

} // namespace support
