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
extern const char kLearnLayout[];   // after the player's header
extern const char kLearnedSource[]; // a printf format: the field as the code writes it
extern const char kSourceTaken[];   // a printf format: the field, then the name of its input
extern const char kTurntableUnclear[];
extern const char kLearnedLayout[]; // a printf format: the code
extern const char kStartNextTime[]; // a printf format: the delays, then the code

// What learning says to one player, whose keys the texts name.
struct LearningTexts {
    const char* header;               // the learning's first line
    const char* prompts[kInputCount]; // one for each input index
    const char* inputs[kInputCount];  // each input's name, for kSourceTaken
    const char* turntable;
    const char* otherWay;
    const char* pairHigh; // the name of a two-source turntable's first source
};
extern const LearningTexts kLearningTexts[kPlayerCount]; // 1P's, then 2P's

} // namespace spintap
