// Where a controller's inputs are in a joystick sample: a source for each of
// the nine input indices and the way its turntable is read. A program
// chooses a layout; the samplers read any layout the same way.
#pragma once

#include "types.h"

#include <cstdint>

namespace spintap {

// The six axes of a sample, in JOYINFOEX's order: dwXpos, dwYpos, dwZpos,
// dwRpos, dwUpos, dwVpos. Each reads 0 to 65535.
enum Axis : std::uint8_t { kAxisX, kAxisY, kAxisZ, kAxisR, kAxisU, kAxisV };
constexpr int kAxisCount = 6;

// The ends of every axis's range, and the count of values in it.
constexpr std::uint32_t kAxisLowEnd = 0;
constexpr std::uint32_t kAxisHighEnd = 65535;
constexpr std::uint32_t kAxisValueCount = kAxisHighEnd + 1;

// The hat's four directions, clockwise from up.
enum HatDirection : std::uint8_t { kHatUp, kHatRight, kHatDown, kHatLeft };
constexpr int kHatDirectionCount = 4;

constexpr int kButtonCount = 32;

// The end of its range at which an axis source reads pressed: exactly
// kAxisLowEnd or exactly kAxisHighEnd.
enum class AxisEnd : std::uint8_t { Low, High };

constexpr std::uint32_t EndValue(AxisEnd end) {
    return end == AxisEnd::Low ? kAxisLowEnd : kAxisHighEnd;
}

enum class SourceKind : std::uint8_t {
    None,   // the controller has no such input: never pressed
    Button, // a button
    Axis,   // an axis at one end of its range
    Hat,    // a direction of the hat
};

// One input of a sample that reads pressed or released. Only the fields of
// its kind mean anything; the others are 0. One byte each, so that a layout
// has no padding and compares byte for byte.
struct InputSource {
    SourceKind kind;
    std::uint8_t button; // Button: 1 to 32, dwButtons bit button - 1
    Axis axis;           // Axis: the axis read
    AxisEnd end;         // Axis: where it reads pressed
    HatDirection hat;    // Hat: the direction the hat points in
};

constexpr InputSource kNoSource{SourceKind::None, 0, kAxisX, AxisEnd::Low, kHatUp};
constexpr InputSource ButtonSource(int number) {
    return InputSource{SourceKind::Button, static_cast<std::uint8_t>(number), kAxisX, AxisEnd::Low,
                       kHatUp};
}
constexpr InputSource AxisSource(Axis axis, AxisEnd end) {
    return InputSource{SourceKind::Axis, 0, axis, end, kHatUp};
}
constexpr InputSource AxisLowSource(Axis axis) {
    return AxisSource(axis, AxisEnd::Low);
}
constexpr InputSource AxisHighSource(Axis axis) {
    return AxisSource(axis, AxisEnd::High);
}
constexpr InputSource HatSource(HatDirection direction) {
    return InputSource{SourceKind::Hat, 0, kAxisX, AxisEnd::Low, direction};
}

constexpr bool operator==(InputSource a, InputSource b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case SourceKind::None:
        return true;
    case SourceKind::Button:
        return a.button == b.button;
    case SourceKind::Axis:
        return a.axis == b.axis && a.end == b.end;
    case SourceKind::Hat:
        return a.hat == b.hat;
    }
    return false;
}
constexpr bool operator!=(InputSource a, InputSource b) {
    return !(a == b);
}

// Whether the source is one end of this axis.
constexpr bool UsesAxis(InputSource source, Axis axis) {
    return source.kind == SourceKind::Axis && source.axis == axis;
}

enum class TurntableKind : std::uint8_t {
    None,     // no turntable: always idle
    AxisEnds, // the axis at exactly 0 is low, at exactly 65535 high
    Platter,  // the axis is the platter's position: motion up is high
    Pair,     // low while one source is held, high while the other is
};

struct TurntableReading {
    TurntableKind kind;
    Axis axis;        // AxisEnds, Platter
    bool reversed;    // AxisEnds, Platter: low and high swapped
    InputSource low;  // Pair
    InputSource high; // Pair
};

constexpr TurntableReading kNoTurntable{TurntableKind::None, kAxisX, false, kNoSource, kNoSource};

struct ControllerLayout {
    InputSource inputs[kInputCount]; // by input index
    TurntableReading turntable;
};

constexpr bool operator==(const TurntableReading& a, const TurntableReading& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case TurntableKind::None:
        return true;
    case TurntableKind::Pair:
        return a.low == b.low && a.high == b.high;
    default:
        return a.axis == b.axis && a.reversed == b.reversed;
    }
}

bool operator==(const ControllerLayout& a, const ControllerLayout& b);

// Whether the layout keeps its sources apart: no source is used twice (by
// two keys, a key and one of a pair's sources, or both of a pair's), and no
// axis that a key reads is also the turntable's, its own or one that its
// pair's sources are on. A source of kind None uses nothing. The layout
// code is read only where this holds, and the learning takes a source only
// where the layout learnt so far, with the source in its place, holds it.
bool SourcesApart(const ControllerLayout& layout);

// A controller of the older generation through a USB adapter: the keys on
// buttons 4, 7, 3, 8, 2, 5 and the X axis at 0, the extra buttons on 10 and
// 9, the turntable on the Y axis at either end.
extern const ControllerLayout kAdapterLayout;

// The controllers of today: the keys on buttons 1 to 7, the extra buttons on
// 10 and 9, and the turntable as an absolute X axis that reports the
// platter's position and wraps around.
extern const ControllerLayout kAnalogLayout;

} // namespace spintap
