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

// A layout per player: 2P's own code, or 2P's layout learned from its
// controller or taken from 1P's.
extern const char kLayoutCode2Invalid[];
extern const char kLearnHeader2P[]; // before 2P's learning
extern const char kChoosePlayer2Layout[];
extern const char kPlayer2SameLayout[];
extern const char kLearnedLayout2[];        // a printf format: the code
extern const char kStartNextTimeTwoCodes[]; // a printf format: the delays, 1P's code, 2P's

} // namespace spintap
