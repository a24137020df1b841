#include "readings.h"

#include <gtest/gtest.h>

namespace support {
namespace {

constexpr DWORD kCentre = 32767;

// Button number of each input index; 0 for the one read from the X axis.
constexpr int kInputButton[9] = {4, 7, 3, 8, 2, 5, 0, 10, 9};

} // namespace

Reading Held(std::initializer_list<int> inputs) {
    Reading c = kNothing;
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

Reading operator+(Reading a, const Reading& b) {
    a.answers = a.answers && b.answers;
    a.buttons |= b.buttons;
    if (b.x != kCentre) {
        a.x = b.x;
    }
    if (b.y != kCentre) {
        a.y = b.y;
    }
    return a;
}

} // namespace support
