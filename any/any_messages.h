// What spintap-any says on its console of the layout: a code that cannot be
// read, the learning's prompts and what it learnt. Encoded in Shift-JIS
// (code page 932) as the converter's other messages are (core/messages.h).
#pragma once

#include "types.h"

namespace spintap {

extern const char kLayoutCodeInvalid[];
extern const char kLearnLayout[];
extern const char kLearnInput[kInputCount][64]; // one prompt for each input index
extern const char kLearnedSource[];             // a printf format: the field as the code writes it
extern const char kLearnTurntable[];
extern const char kLearnTurntableOtherWay[];
extern const char kTurntableUnclear[];
extern const char kLearnedLayout[]; // a printf format: the code
extern const char kStartNextTime[]; // a printf format: the delays, then the code

} // namespace spintap
