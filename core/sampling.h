// Reading a controller for one player: the turntable and the nine key
// inputs, each debounced by a count of samples. Where the inputs come from
// in a sample is the controller layout's to say; the debounce is the same
// for every layout.
#pragma once

#include "converter_platform.h"
#include "types.h"

namespace spintap {

// Samples the controller once and gives the player's debounced turntable.
using TurntableReader = TurntableState (*)(ControllerId controller, std::int32_t turntableDelay,
                                           PlayerSlot player);

// How a program reads its controller.
struct ControllerLayout {
    // The dwButtons bit each input index is read from; 0 reads the input
    // pressed while the X axis is at 0.
    std::uint32_t inputButtons[kInputCount];
    TurntableReader readTurntable;
};

// A controller of the older generation through a USB adapter: the keys on
// buttons 4, 7, 3, 8, 2, 5 and the X axis at 0, the extra buttons on 10 and
// 9, the turntable on the Y axis at either end (ReadTurntable).
extern const ControllerLayout kAdapterLayout;

// Brings both players' debounce state back to idle, all released, nothing
// counted, as at process start.
void ResetSamplers();

// Samples the controller into info, which it fills with the request of
// every sample; prints "Error\n" and gives false when it did not answer.
bool SampleController(ControllerId controller, JOYINFOEX& info);

// Debounces a raw turntable direction read from a good sample: a direction
// is reported once it has read so in turntableDelay + 1 samples in a row,
// and idle at once.
TurntableState DebounceTurntable(TurntableState direction, std::int32_t turntableDelay,
                                 PlayerSlot player);

// The turntable of kAdapterLayout: the Y axis at 0 is low, at 65535 high.
TurntableState ReadTurntable(ControllerId controller, std::int32_t turntableDelay,
                             PlayerSlot player);

// Samples the controller once and gives the debounced KeyWord, each input
// read from its entry of inputButtons: an input is reported pressed once it
// has read pressed in keyDelay + 1 samples in a row, and released at once.
KeyWord ReadKeys(ControllerId controller, PlayerSlot player, std::int32_t keyDelay,
                 const std::uint32_t (&inputButtons)[kInputCount]);

} // namespace spintap
