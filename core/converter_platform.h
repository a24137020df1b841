// The platform operations that are the converter's own rather than Windows':
// declared once here, implemented by each binding (core/platform/windows/,
// core/platform/standin/, and the benchmark's in bench/platform/).
#pragma once

#include "platform.h"

namespace spintap {

// Asks the system to keep honouring the process's 1 ms timer resolution while
// its console is hidden (Windows 11 may otherwise fall back to its ~15.6 ms
// tick); does nothing where the system has no such setting.
void KeepTimerResolutionWhenHidden();

// What the converter can tell of the window in front (GetForegroundWindow).
struct ForegroundWindow {
    // Its process runs at a higher integrity level than the converter's, so
    // Windows passes it none of the converter's key events. False also where
    // either level cannot be read.
    bool higherIntegrity;
    // Its program's file name, without the directory, in code page 932; empty
    // where it cannot be read.
    char program[520];
};

// Judges a window that GetForegroundWindow gave; a null window (none in
// front, or the secure desktop) is judged as one that tells nothing.
void JudgeForegroundWindow(HWND window, ForegroundWindow& judged);

// The core's console output: printf's formatting, with each text written to
// stdout whole and at once. The core lives in this namespace, so its calls
// land here and the C library's printf is left to everyone else.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace spintap
