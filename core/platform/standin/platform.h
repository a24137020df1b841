// The platform operations of the converter, as a stand-in for Windows.
//
// Same names, types and fields as the Windows headers, declared from what the
// core relies on and nothing more; core/platform/standin/standin.cpp
// implements them as a scriptable, recording fake (see standin.h). The build
// picks this directory when it is not building for Windows.
#pragma once

#include <cstdint>

using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG_PTR = std::uintptr_t;
using LPARAM = std::intptr_t;
using MMRESULT = UINT;

// --- Multimedia joystick interface ---------------------------------------

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;     // what Windows gives for an id with no controller
constexpr MMRESULT JOYERR_UNPLUGGED = 167; // a controller that went away
constexpr DWORD JOY_RETURNALL = 0xFF;

struct JOYINFOEX {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52, "JOYINFOEX is thirteen DWORDs, as on Windows");

UINT joyGetNumDevs();
MMRESULT joyGetPosEx(UINT uJoyID, JOYINFOEX* pji);

// --- Multimedia timer ----------------------------------------------------

MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);

// --- Keyboard input injection -------------------------------------------

constexpr DWORD INPUT_KEYBOARD = 1;
constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
constexpr UINT MAPVK_VK_TO_VSC = 0;

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_OEM_COMMA = 0xBC;

struct KEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct INPUT {
    DWORD type;
    union {
        KEYBDINPUT ki;
    };
};

UINT SendInput(UINT cInputs, INPUT* pInputs, int cbSize);
UINT MapVirtualKeyW(UINT uCode, UINT uMapType);
LPARAM GetMessageExtraInfo();

// --- The window in front ---------------------------------------------------

struct HWND__; // never defined: a window is a handle and nothing more
using HWND = HWND__*;

HWND GetForegroundWindow();

// --- Threads and the console --------------------------------------------

void Sleep(DWORD dwMilliseconds);
int _kbhit();

// --- Console control events ---------------------------------------------
// What the converter's handler (core/console_control.cpp) needs.
// The stand-in runs a handler on a thread of its own for each event a test
// raises, as Windows does (standin::RaiseConsoleControl in standin.h).

using BOOL = int;
using HANDLE = void*;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
#define WINAPI // the calling convention of the 32-bit Windows API; none here

constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_BREAK_EVENT = 1;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
constexpr DWORD CTRL_LOGOFF_EVENT = 5;
constexpr DWORD CTRL_SHUTDOWN_EVENT = 6;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

using PHANDLER_ROUTINE = BOOL (*)(DWORD CtrlType);
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE HandlerRoutine, BOOL Add);

HANDLE CreateEventW(void* lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    const wchar_t* lpName);
BOOL SetEvent(HANDLE hEvent);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

// End the whole process, from whichever thread calls them. The stand-in's
// GetCurrentProcess gives the pseudo handle Windows gives.
HANDLE GetCurrentProcess();
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
[[noreturn]] void ExitProcess(UINT uExitCode);
