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

bool operator==(const ControllerLayout& a, const ControllerLayout& b) {
    for (int i = 0; i < kInputCount; ++i) {
        if (a.inputs[i] != b.inputs[i]) {
            return false;
        }
    }
    return a.turntable == b.turntable;
}

} // namespace spintap
