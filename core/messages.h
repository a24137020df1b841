// What the converter says on its console. The build encodes these texts in
// Shift-JIS (code page 932), the code page of a Japanese Windows console.
#pragma once

#include "types.h"

namespace spintap {

// No arguments.
extern const char kNoArguments[];
extern const char kHowToDelay[];
extern const char kUsageTurntable[];
extern const char kUsageBoth[];

// Invalid delay arguments.
extern const char kInvalidOnlyArgument[];
extern const char kInvalidFirstArgument[];
extern const char kInvalidSecondArgument[];

// Controller assignment.
extern const char kSetUpPlayer1[];
extern const char kPressPlayer1[];
extern const char kSetUpPlayer2[];
extern const char kPressPlayer2[];
extern const char kSkipPlayer2[];
extern const char kReleaseAllKeys[];

// Start of conversion.
extern const char kStartsInThreeSeconds[];
extern const char kTypeToEnd[];

// Key events that Windows refuses, and their return.
extern const char kKeysRefusedBy[]; // a printf format: the program's file name
extern const char kKeysRefused[];   // where the program cannot be named
extern const char kRefusedAdvice[];
extern const char kKeysAcceptedAgain[];

// Layouts read from the command line or learned from the controller
// (spintap-any).
extern const char kLayoutCodeInvalid[];
extern const char kLearnLayout[];
extern const char kLearnInput[kInputCount][64]; // one prompt for each input index
extern const char kLearnedSource[];             // a printf format: the field as the code writes it
extern const char kLearnTurntable[];
extern const char kLearnTurntableOtherWay[];
extern const char kTurntableUnclear[];
extern const char kLearnedLayout[]; // a printf format: the code
extern const char kStartNextTime[]; // a printf format: the delays, then the code

// A layout per player (spintap-any): 2P's own code, or 2P's layout learned
// from its controller or taken from 1P's.
extern const char kLayoutCode2Invalid[];
extern const char kChoosePlayer2Layout[];
extern const char kPlayer2SameLayout[];
extern const char kLearnedLayout2[];        // a printf format: the code
extern const char kStartNextTimeTwoCodes[]; // a printf format: the delays, 1P's code, 2P's

} // namespace spintap
