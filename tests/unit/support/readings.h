// What a controller shows to one sample, written in the converter's terms:
// the input indices held and the end the turntable is at.
#pragma once

#include "controller_layout.h"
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

// The reading's value of an axis (spintap::Axis: X, Y, Z, R, U, V).
DWORD& AxisOf(Reading& reading, spintap::Axis axis);

// Nothing held, with one axis at value.
Reading AxisAt(spintap::Axis axis, DWORD value);

// Nothing held, with the hat at pov hundredths of a degree (65535: centred).
Reading HatAt(DWORD pov);

// Both at once: the buttons of both, each axis off centre where either is,
// and the hat where b's is not centred.
Reading operator+(Reading a, Reading b);

} // namespace support
