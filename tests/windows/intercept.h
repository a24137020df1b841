// Included before each file of the Windows binding that the tests build
// (-include): every header the binding uses is included here first, so that
// its own includes add nothing, and then its calls to Windows and to the C
// runtime's stdout are renamed to the recording fakes of fakes.h.
#pragma once

#include "fakes.h"

#define GetWindowThreadProcessId FakeGetWindowThreadProcessId
#define OpenProcess FakeOpenProcess
#define QueryFullProcessImageNameW FakeQueryFullProcessImageNameW
#define OpenProcessToken FakeOpenProcessToken
#define GetTokenInformation FakeGetTokenInformation
#define CloseHandle FakeCloseHandle

#define GetStdHandle FakeGetStdHandle
#define GetConsoleMode FakeGetConsoleMode
#define WriteConsoleW FakeWriteConsoleW
#define fwrite FakeFwrite
#define fflush FakeFflush

#define GetModuleHandleW FakeGetModuleHandleW
#define GetProcAddress FakeGetProcAddress
