/*
 * Builds the controller readings that test scripts are made of. Each builder starts from kNothing
 * and changes just the fields it is asked for, so operator+ can take a centred value in b as a
 * field that b does not set.
 */
#include "readings.h"

#include <gtest/gtest.h>

namespace support {
namespace {

constexpr DWORD kCentre = 32767;
constexpr DWORD kHatCentred = 65535;

// Button number of each input index; 0 for the one read from the X axis.
constexpr int kInputButton[9] = {4, 7, 3, 8, 2, 5, 0, 10, 9};

} // namespace

Reading Held(std::initializer_list<int> inputs) {
    Reading c = kNothing;
    // Held({0, 6}) sets bit 3, for button 4, and puts X at 0. An index out of range fails the
    // test, but the other inputs still count.
    for (const int input : inputs) {
        if (input < 0 || input > 8) {
            ADD_FAILURE() << "no input index " << input;
        } else if (kInputButton[input] == 0) {
            c.x = 0;
        } else {
            c.buttons |= 1u << (kInputButton[input] - 1);
        }
    }
    return c;
}

Reading Buttons(std::initializer_list<int> numbers) {
    Reading c = kNothing;
    for (const int n : numbers) {
        if (n < 1 || n > 32) {
            ADD_FAILURE() << "no button " << n;
        } else {
            c.buttons |= 1u << (n - 1);
        }
    }
    return c;
}

DWORD& AxisOf(Reading& c, spintap::Axis axis) {
    switch (axis) {
    case spintap::kAxisX:
        return c.x;
    case spintap::kAxisY:
        return c.y;
    case spintap::kAxisZ:
        return c.z;
    case spintap::kAxisR:
        return c.r;
    case spintap::kAxisU:
        return c.u;
    case spintap::kAxisV:
        break;
    }
    return c.v;
}

Reading AxisAt(spintap::Axis axis, DWORD value) {
    Reading c = kNothing;
    AxisOf(c, axis) = value;
    return c;
}

Reading HatAt(DWORD pov) {
    Reading c = kNothing;
    c.pov = pov;
    return c;
}

Reading operator+(Reading a, Reading b) {
    // The sum answers only where both sides do.
    a.answers = a.answers && b.answers;
    a.buttons |= b.buttons;
    for (int i = 0; i < spintap::kAxisCount; ++i) {
        const auto axis = static_cast<spintap::Axis>(i);
        const DWORD value = AxisOf(b, axis);
        // A centred axis in b leaves a's value as it is; where both are off centre, b's wins.
        if (value != kCentre) {
            AxisOf(a, axis) = value;
        }
    }
    if (b.pov != kHatCentred) {
        a.pov = b.pov;
    }
    return a;
}

} // namespace support
