// A scriptable, recording stand-in for the platform operations of the core.
#include "standin.h"
#include "console_events.h"
#include "converter_platform.h"
#include "formatted_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace standin {
namespace {

// A script that never lets the core out of a wait would hang the test run;
// past this many platform calls the stand-in stops the process instead.
constexpr std::size_t kCallBudget = 5'000'000;

// Set-1 scan codes of a US layout. The comma key is left out, so that it
// has no translation and its events go out with scan code 0.
// clang-format off
const std::map<UINT, UINT> kDefaultScanCodes = {
    {'Z', 0x2C}, {'S', 0x1F}, {'X', 0x2D}, {'D', 0x20}, {'C', 0x2E}, {'F', 0x21},
    {'V', 0x2F}, {'B', 0x30}, {'H', 0x23}, {'N', 0x31}, {'J', 0x24}, {'M', 0x32},
    {'K', 0x25}, {'Q', 0x10}, {'W', 0x11}, {'O', 0x18}, {'P', 0x19}, {VK_RETURN, 0x1C},
    {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {VK_ESCAPE, 0x01},
};
// clang-format on

// A sleep at least this long is the start pause.
constexpr DWORD kStartPauseAtLeastMs = 1000;

struct State {
    Script script;
    int cycle = 0;
    std::map<UINT, int> samples;
    std::map<UINT, UINT> scanCodes = kDefaultScanCodes;
    LPARAM nextExtraInfo = 0x5EED0001;
    std::vector<InjectedEvent> injected;
    std::string console;
    std::vector<Call> calls;
};

State& state() {
    static State s;
    return s;
}

void Record(CallKind kind, std::uint64_t argument) {
    State& s = state();
    if (s.calls.size() >= kCallBudget) {
        std::fprintf(stderr,
                     "stand-in: over %zu platform calls; the script never lets the "
                     "core go on\n",
                     kCallBudget);
        std::abort();
    }
    s.calls.push_back(Call{kind, argument, s.cycle});
    if (s.script.onCall) {
        const Call call = s.calls.back(); // the hook may add calls
        s.script.onCall(call);
    }
}

} // namespace

void Reset() {
    ResetConsoleEvents();
    state() = State{};
}
Script& script() {
    return state().script;
}
int Cycle() {
    return state().cycle;
}
int Samples(UINT id) {
    const auto it = state().samples.find(id);
    return it == state().samples.end() ? 0 : it->second;
}
void SetScanCode(UINT vk, UINT result) {
    state().scanCodes[vk] = result;
}
const std::vector<InjectedEvent>& InjectedEvents() {
    return state().injected;
}
const std::string& Console() {
    return state().console;
}
const std::vector<Call>& Calls() {
    return state().calls;
}

} // namespace standin

using standin::CallKind;
using standin::Record;
using standin::state;

UINT joyGetNumDevs() {
    const UINT count = state().script.joystickCount ? state().script.joystickCount() : 16;
    Record(CallKind::JoyGetNumDevs, count);
    return count;
}

MMRESULT joyGetPosEx(UINT uJoyID, JOYINFOEX* pji) {
    Record(CallKind::JoyGetPosEx, uJoyID);
    ++state().samples[uJoyID];
    const standin::Reading reading =
        state().script.joystick ? state().script.joystick(uJoyID) : standin::NoAnswer();
    // Windows checks the request before it answers; so does the stand-in,
    // so that a core that sends a bad one sees no sample at all.
    if (pji->dwSize != sizeof(JOYINFOEX) || pji->dwFlags != JOY_RETURNALL) {
        return JOYERR_PARMS;
    }
    if (!reading.answers) {
        return JOYERR_UNPLUGGED;
    }
    pji->dwButtons = reading.buttons;
    pji->dwXpos = reading.x;
    pji->dwYpos = reading.y;
    pji->dwZpos = reading.z;
    pji->dwRpos = reading.r;
    pji->dwUpos = reading.u;
    pji->dwVpos = reading.v;
    pji->dwPOV = reading.pov;
    return JOYERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT uPeriod) {
    Record(CallKind::TimeBeginPeriod, uPeriod);
    return 0;
}

MMRESULT timeEndPeriod(UINT uPeriod) {
    Record(CallKind::TimeEndPeriod, uPeriod);
    ++state().cycle;
    return 0;
}

UINT SendInput(UINT cInputs, INPUT* pInputs, int cbSize) {
    Record(CallKind::SendInput, cInputs);
    const bool inserted = !state().script.inserts || state().script.inserts(*pInputs);
    state().injected.push_back(
        standin::InjectedEvent{*pInputs, cInputs, cbSize, state().cycle, inserted});
    return inserted ? cInputs : 0;
}

UINT MapVirtualKeyW(UINT uCode, UINT uMapType) {
    Record(CallKind::MapVirtualKeyW, uCode);
    if (uMapType != MAPVK_VK_TO_VSC) {
        return 0;
    }
    const auto it = state().scanCodes.find(uCode);
    return it == state().scanCodes.end() ? 0 : it->second;
}

LPARAM GetMessageExtraInfo() {
    const LPARAM value = state().nextExtraInfo++;
    Record(CallKind::GetMessageExtraInfo, static_cast<std::uint64_t>(value));
    return value;
}

HWND GetForegroundWindow() {
    const HWND window =
        state().script.foregroundWindow ? state().script.foregroundWindow() : standin::Window(1);
    Record(CallKind::GetForegroundWindow, reinterpret_cast<std::uintptr_t>(window));
    return window;
}

void Sleep(DWORD dwMilliseconds) {
    // The start pause, the one sleep of a second or more: the polling cycles
    // are counted from here on, as the Wine tests' scripted joystick counts
    // them, since a learning before it raises and lowers the timer
    // resolution too.
    if (dwMilliseconds >= standin::kStartPauseAtLeastMs) {
        state().cycle = 0;
    }
    Record(CallKind::Sleep, dwMilliseconds);
}

int _kbhit() {
    const bool waiting = state().script.consoleKey && state().script.consoleKey();
    Record(CallKind::KbHit, waiting);
    return waiting ? 1 : 0;
}

void spintap::KeepTimerResolutionWhenHidden() {
    Record(CallKind::KeepTimerResolutionWhenHidden, 0);
}

namespace {
standin::WindowFacts FactsOf(HWND window) {
    return state().script.window && window != nullptr ? state().script.window(window)
                                                      : standin::WindowFacts{};
}
} // namespace

bool spintap::JudgeForegroundWindow(HWND window) {
    Record(CallKind::JudgeForegroundWindow, reinterpret_cast<std::uintptr_t>(window));
    return FactsOf(window).higherIntegrity;
}

void spintap::ReadWindowProgram(HWND window, char (&program)[kProgramNameSize]) {
    Record(CallKind::ReadWindowProgram, reinterpret_cast<std::uintptr_t>(window));
    const std::string name = FactsOf(window).program;
    const std::size_t size = std::min(name.size(), sizeof program - 1);
    name.copy(program, size);
    program[size] = '\0';
}

int spintap::printf(const char* format, ...) {
    spintap::FormattedText text;
    va_list args;
    va_start(args, format);
    spintap::FormatText(text, format, args);
    va_end(args);
    Record(CallKind::Print, static_cast<std::uint64_t>(text.length));
    // As on Windows: what did not fit the buffer is cut off.
    state().console.append(text.bytes, text.size);
    return text.length;
}
