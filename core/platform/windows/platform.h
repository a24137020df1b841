// The platform operations of the converter, bound to Windows itself.
//
// The core includes this header and nothing else of the system. The build
// picks this directory for Windows and core/platform/standin/ elsewhere; both
// give the same names with the same meaning.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <conio.h>
#include <mmsystem.h>

#include <cstdio>

namespace spintap {
// Asks Windows to keep honouring the process's 1 ms timer resolution while its
// console is hidden (Windows 11 may otherwise fall back to its ~15.6 ms tick);
// does nothing where the system has no such setting.
void KeepTimerResolutionWhenHidden();

// The core's console output: printf's formatting, with each text written to
// stdout whole and at once (console_output.cpp).
int printf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
}
