// What every converter says on its console. The build encodes these texts in
// Shift-JIS (code page 932), the code page of a Japanese Windows console.
#pragma once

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

// Options on the command line (core/options.h): a bad value, with the
// option's name, range and default, or with its name and its only value;
// an option given again, as typed, then its name.
extern const char kBadNumberOption[]; // a printf format: name, lowest, highest, default
extern const char kBadWordOption[];   // a printf format: name, name, its only value
extern const char kOptionRepeated[];  // a printf format: the argument, the option's name
// /steps or /hold given where neither player's layout has a platter.
extern const char kFeelWithoutPlatter[];
// spintap-analog's help, a line each, then null.
extern const char* const kAnalogHelp[];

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

} // namespace spintap
