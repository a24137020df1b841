// The platform operations of the core at next to no cost, for the cycle
// benchmark: the same names as the test stand-in (core/platform/standin/
// platform.h), none of its recording. Linked in its place in the benchmark
// build, so what is timed is the core's own work.
#include "converter_platform.h"
#include "formatted_text.h"
#include "pattern.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr pattern::Sample kCentred = {0, 32767, 32767};

const pattern::Sample* samples = &kCentred;
int sampleCount = 1;
int phase = 0; // the entry of samples the current cycle shows

bool windowChanges = false;

std::int64_t cycles = 0;
std::int64_t endAt = 0;
std::int64_t keyEvents = 0;

} // namespace

namespace pattern {

void Show(const Sample* shown, int count) {
    samples = shown;
    sampleCount = count;
    phase = 0;
}

void EndAfter(std::int64_t more) {
    endAt = cycles + more;
}
void ChangeWindowEveryCycle(bool changes) {
    windowChanges = changes;
}

std::int64_t Cycles() {
    return cycles;
}
std::int64_t KeyEvents() {
    return keyEvents;
}

} // namespace pattern

UINT joyGetNumDevs() {
    return 16;
}

MMRESULT joyGetPosEx(UINT, JOYINFOEX* pji) {
    const pattern::Sample& sample = samples[phase];
    pji->dwButtons = sample.buttons;
    pji->dwXpos = sample.x;
    pji->dwYpos = sample.y;
    pji->dwZpos = sample.z;
    pji->dwRpos = sample.r;
    pji->dwUpos = sample.u;
    pji->dwVpos = sample.v;
    pji->dwPOV = sample.pov;
    return JOYERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT) {
    return 0;
}

// Each polling cycle calls it once, at its end.
MMRESULT timeEndPeriod(UINT) {
    ++cycles;
    if (++phase == sampleCount) {
        phase = 0;
    }
    return 0;
}

UINT SendInput(UINT cInputs, INPUT*, int) {
    ++keyEvents;
    return cInputs;
}

UINT MapVirtualKeyW(UINT uCode, UINT) {
    return uCode;
}
LPARAM GetMessageExtraInfo() {
    return 0;
}
HWND GetForegroundWindow() {
    // Never null, which would make every release owed; while changing,
    // every cycle's window is a new one.
    return reinterpret_cast<HWND>(windowChanges ? static_cast<std::uintptr_t>(cycles) + 1
                                                : std::uintptr_t{1});
}
bool spintap::JudgeForegroundWindow(HWND) {
    return false;
}
void spintap::ReadWindowProgram(HWND, char (&program)[kProgramNameSize]) {
    program[0] = '\0';
}
void Sleep(DWORD) {}
int _kbhit() {
    return cycles >= endAt ? 1 : 0;
}

void spintap::KeepTimerResolutionWhenHidden() {}

// Ctrl+C and the like never come during a benchmark: the handler is
// installed and never called.
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE, BOOL) {
    return TRUE;
}
HANDLE CreateEventW(void*, BOOL, BOOL, const wchar_t*) {
    static int event;
    return &event;
}
BOOL SetEvent(HANDLE) {
    return TRUE;
}
DWORD WaitForSingleObject(HANDLE, DWORD) {
    return WAIT_OBJECT_0;
}
HANDLE GetCurrentProcess() {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}
BOOL TerminateProcess(HANDLE, UINT uExitCode) {
    std::_Exit(static_cast<int>(uExitCode));
}
void ExitProcess(UINT uExitCode) {
    std::_Exit(static_cast<int>(uExitCode));
}

int spintap::printf(const char* format, ...) {
    FormattedText text;
    va_list args;
    va_start(args, format);
    FormatText(text, format, args);
    va_end(args);
    return text.length;
}
