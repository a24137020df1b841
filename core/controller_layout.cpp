#include "controller_layout.h"

namespace spintap {

const ControllerLayout kAdapterLayout = {
    {
        ButtonSource(4),       // 0
        ButtonSource(7),       // 1
        ButtonSource(3),       // 2
        ButtonSource(8),       // 3
        ButtonSource(2),       // 4
        ButtonSource(5),       // 5
        AxisLowSource(kAxisX), // 6
        ButtonSource(10),      // 7
        ButtonSource(9),       // 8
    },
    {TurntableKind::AxisEnds, kAxisY, false, kNoSource, kNoSource},
};

const ControllerLayout kAnalogLayout = {
    {
        ButtonSource(1),  // 0
        ButtonSource(2),  // 1
        ButtonSource(3),  // 2
        ButtonSource(4),  // 3
        ButtonSource(5),  // 4
        ButtonSource(6),  // 5
        ButtonSource(7),  // 6
        ButtonSource(10), // 7
        ButtonSource(9),  // 8
    },
    {TurntableKind::Platter, kAxisX, false, kNoSource, kNoSource},
};

namespace {

// Whether the turntable reads an axis: its own, or one its pair's sources
// are on.
bool TurntableUsesAxis(const TurntableReading& turntable, Axis axis) {
    switch (turntable.kind) {
    case TurntableKind::None:
        return false;
    case TurntableKind::Pair:
        return UsesAxis(turntable.low, axis) || UsesAxis(turntable.high, axis);
    default:
        return turntable.axis == axis;
    }
}

} // namespace

bool SourcesApart(const ControllerLayout& layout) {
    InputSource sources[kInputCount + 2];
    int count = 0;
    for (const InputSource source : layout.inputs) {
        sources[count++] = source;
    }
    const TurntableReading& turntable = layout.turntable;
    if (turntable.kind == TurntableKind::Pair) {
        sources[count++] = turntable.low;
        sources[count++] = turntable.high;
    }
    for (int i = 0; i < count; ++i) {
        if (sources[i].kind == SourceKind::None) {
            continue;
        }
        const bool key = i < kInputCount;
        if (key && sources[i].kind == SourceKind::Axis &&
            TurntableUsesAxis(turntable, sources[i].axis)) {
            return false;
        }
        for (int j = i + 1; j < count; ++j) {
            if (sources[i] == sources[j]) {
                return false;
            }
        }
    }
    return true;
}

bool operator==(const ControllerLayout& a, const ControllerLayout& b) {
    for (int i = 0; i < kInputCount; ++i) {
        if (a.inputs[i] != b.inputs[i]) {
            return false;
        }
    }
    return a.turntable == b.turntable;
}

} // namespace spintap
