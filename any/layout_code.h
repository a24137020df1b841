// The layout code: a controller layout written on the command line as ten
// fields separated by commas, keys 1 to 7, the extra button that sends
// Enter (2P: Tab), the one that sends Backspace (2P: Esc), the turntable.
//
// A key field is one source: a button "1" to "32"; an axis at exactly 0 or
// 65535, "x-" "x+" "y-" ... "v+"; a hat direction "hu" "hr" "hd" "hl"; or "0"
// for none. The turntable field is an axis at its ends ("y"), an axis as a
// platter ("x~"), two key sources held for low and high ("13/14"), or "0";
// a leading '-' swaps low and high. Letters in either case.
#pragma once

#include "controller_layout.h"

#include <cstddef>

namespace spintap {

// The longest argument that may be a valid code.
constexpr std::size_t kLayoutCodeLimit = 200;

// Room for any layout as FormatLayoutCode writes it, terminator included.
constexpr std::size_t kLayoutCodeSize = 64;

// Room for a key field as FormatSource writes it, and for the turntable
// field as FormatTurntable does, terminators included.
constexpr std::size_t kSourceSize = 8;
constexpr std::size_t kFieldSize = 2 * kSourceSize + 1;

// Whether a command-line argument is meant as a layout code: it holds a
// comma, an ASCII one or, read as code page 932 text, a full-width one
// ("，" or "、", as typed with the input method on). A code with the latter
// is never valid, but it is a code, not a delay.
bool IsLayoutCode(const char* argument);

// Reads a code into layout. Gives false, with layout untouched, for a code
// that is not valid: not ten fields, an unknown or out-of-range source,
// sources not apart (SourcesApart: a source used twice, an axis used both by
// a key and by the turntable), none ("0") in a pair, "-0", more than
// kLayoutCodeLimit bytes, or any byte outside ASCII.
bool ParseLayoutCode(const char* code, ControllerLayout& layout);

// The code of a layout in lower case, numbers without leading zeros, a pair
// as low/high without a leading '-'. It reads back as the same layout.
void FormatLayoutCode(const ControllerLayout& layout, char (&code)[kLayoutCodeSize]);

// One key field, "4", "x-", "hl" or "0".
void FormatSource(InputSource source, char (&field)[kSourceSize]);

// The turntable field, "y", "-x~", "13/14" or "0".
void FormatTurntable(const TurntableReading& turntable, char (&field)[kFieldSize]);

} // namespace spintap
