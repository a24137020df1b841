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

// Whether the process of a window that GetForegroundWindow gave runs at a
// higher integrity level than the converter's, so that Windows passes it none
// of the converter's key events. False where either level cannot be read, and
// for a null window (none in front, or the secure desktop).
bool JudgeForegroundWindow(HWND window);

// A program's file name as ReadWindowProgram gives it, its terminator included.
constexpr unsigned kProgramNameSize = 520;

// The file name of a window's program, without the directory, in code page 932
// (a character it has no form for as '?'); empty where it cannot be read, and
// for a null window. Only a message needs it, so it is read apart from the
// judgement.
void ReadWindowProgram(HWND window, char (&program)[kProgramNameSize]);

// The core's console output: printf's formatting, with each text written to
// stdout whole and at once. The core lives in this namespace, so its calls
// land here and the C library's printf is left to everyone else.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace spintap
