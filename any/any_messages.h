// What spintap-any says on its console of the layout: a code that is not
// valid, the learning's prompts and what it learnt. Encoded in Shift-JIS
// (code page 932) as the converter's other messages are (core/messages.h).
#pragma once

#include "types.h"

namespace spintap {

extern const char kLayoutCodeInvalid[];
extern const char kLearnLayout[];    // after the player's header
extern const char kLearnedSource[];  // a printf format: the field as the code writes it
extern const char kLearnedLeftOut[]; // key 1's source pressed: the input left out
extern const char kSourceTaken[];    // a printf format: the field, then the name of its input
extern const char kTurntableUnclear[];
extern const char kLearnedLayout[]; // a printf format: the code
extern const char kStartNextTime[]; // a printf format: the delays, then the code

// The prompts for keys 1 to 7 (input indexes 0 to 6), asked the same of
// both players.
constexpr int kKeyPromptCount = 7;
extern const char* const kKeyPrompts[kKeyPromptCount];

// What learning says to one player, whose keys the texts name.
struct LearningTexts {
    const char* header;                                       // the learning's first line
    const char* buttonPrompts[kInputCount - kKeyPromptCount]; // input indexes 7 and 8
    const char* inputs[kInputCount];                          // each input's name, for kSourceTaken
    const char* turntable;
    const char* otherWay;
    const char* pairHigh; // the name of a two-source turntable's first source
};
extern const LearningTexts kLearningTexts[kPlayerCount]; // 1P's, then 2P's

// The prompt for one input index of a player's learning.
inline const char* InputPrompt(const LearningTexts& texts, int input) {
    return input < kKeyPromptCount ? kKeyPrompts[input]
                                   : texts.buttonPrompts[input - kKeyPromptCount];
}

// A layout per player: 2P's own code, or 2P's layout learned from its
// controller or taken from 1P's.
extern const char kLayoutCode2Invalid[];
extern const char kChoosePlayer2Layout[];
extern const char kPlayer2SameLayout[];
extern const char kLearnPlayer2NextTime[];  // after kPlayer2SameLayout: how to learn 2P's own
extern const char kLearnedLayout2[];        // a printf format: the code
extern const char kStartNextTimeTwoCodes[]; // a printf format: the delays, 1P's code, 2P's

// spintap-any's help, a line each, then null.
extern const char* const kAnyHelp[];

// After a layout was learned: a key typed in the console has ended the run
// before the conversion.
extern const char kKeyTypedEnds[];

} // namespace spintap
