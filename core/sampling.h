// Reading a controller for one player: the turntable and the nine key
// inputs, each debounced by a count of samples. Where the inputs come from
// in a sample is the controller layout's to say; the debounce is the same
// for every layout.
#pragma once

#include "controller_layout.h"
#include "converter_platform.h"
#include "platter.h"
#include "types.h"

namespace spintap {

// Brings both players' debounce state and platter readings back to idle,
// all released, nothing counted or remembered, as at process start.
void ResetSamplers();

// A request for a sample of every input: the size and the flags set,
// nothing else.
JOYINFOEX SampleRequest();

// The pause between two samples of a loop that waits for the player (the
// assignment, the learning), in ms.
constexpr DWORD kSamplePauseMs = 3;

// Samples the controller with request every kSamplePauseMs, failed samples
// passed over in silence, until it answers; gives the good sample, request.
const JOYINFOEX& NextGoodSample(ControllerId controller, JOYINFOEX& request);

// Samples the controller into info, which it fills with a new SampleRequest
// for every sample; prints "Error\n" and gives false when it did not answer.
bool SampleController(ControllerId controller, JOYINFOEX& info);

// What an axis of a good sample reads.
DWORD AxisValue(const JOYINFOEX& info, Axis axis);

// Whether a source reads pressed in a good sample. The hat points up from
// 31500 to 4500 hundredths of a degree, right from 4500 to 13500, down from
// 13500 to 22500 and left from 22500 to 31500, ends included, so that a
// diagonal holds two directions; centred (65535) or any other value, none.
bool ReadsPressed(const JOYINFOEX& info, InputSource source);

// Samples the controller once and gives the player's debounced turntable,
// read as the layout's turntable reading says; a platter with the player's
// feel.
TurntableState ReadTurntable(ControllerId controller, std::int32_t turntableDelay,
                             PlayerSlot player, const TurntableReading& reading,
                             const PlatterFeel& feel);

// Samples the controller once and gives the debounced KeyWord, each input
// read from its source: an input is reported pressed once it has read
// pressed in keyDelay + 1 samples in a row, and released at once.
KeyWord ReadKeys(ControllerId controller, PlayerSlot player, std::int32_t keyDelay,
                 const InputSource (&inputs)[kInputCount]);

} // namespace spintap
