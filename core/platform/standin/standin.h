// How a test drives the stand-in platform and reads back what the core did.
//
// The test scripts the joysticks, their count and the console as functions of
// what has happened so far (the polling cycle, the samples taken, the text
// printed), and reads every injected record, every printed byte and every
// platform call in order.
#pragma once

#include "platform.h"

#include <functional>
#include <string>
#include <vector>

namespace standin {

// What one joystick id answers to a sample.
struct Reading {
    bool answers = true; // false: the sample fails
    DWORD buttons = 0;
    DWORD x = 32767; // centred
    DWORD y = 32767;
    DWORD z = 32767;
    DWORD r = 32767;
    DWORD u = 32767;
    DWORD v = 32767;
    DWORD pov = 65535; // the hat, centred (JOY_POVCENTERED)
};
inline Reading NoAnswer() {
    return Reading{false, 0, 0, 0};
}

// What the converter may learn of a window in front (JudgeForegroundWindow,
// ReadWindowProgram).
struct WindowFacts {
    bool higherIntegrity = false; // its process outranks the converter's
    std::string program;          // its program's file name; "" if unreadable
};

// A window handle for a test to script with, 1, 2, ...; Window(0) is none.
inline HWND Window(int n) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n));
}

struct Call;

struct Script {
    std::function<UINT()> joystickCount;      // default: 16, as Windows reports
    std::function<Reading(UINT id)> joystick; // default: nothing answers
    std::function<bool()> consoleKey;         // default: no key is ever typed
    std::function<HWND()> foregroundWindow;   // default: Window(1), always
    std::function<WindowFacts(HWND)> window;  // default: tells nothing
    // Whether SendInput inserts the event it is handed (result 1) or not
    // (result 0). Default: every event is inserted.
    std::function<bool(const INPUT&)> inserts;
    // Runs as each platform call is recorded, for a test that acts at a
    // chosen moment (say, raises a console control event in the pause).
    std::function<void(const Call&)> onCall;
    // Runs when the process ends from within the run (ExitProcess, or a
    // control event that Windows would end it for), before it ends: a death
    // test reports here what it saw.
    std::function<void(UINT exitCode)> atExit;
};

enum class CallKind {
    JoyGetNumDevs,
    JoyGetPosEx,
    MapVirtualKeyW,
    GetMessageExtraInfo,
    SendInput,
    Sleep,
    TimeBeginPeriod,
    TimeEndPeriod,
    KbHit,
    Print,
    GetForegroundWindow,
    KeepTimerResolutionWhenHidden,
    JudgeForegroundWindow,
    ReadWindowProgram,
};

struct Call {
    CallKind kind;
    std::uint64_t argument; // id, key, milliseconds or period; the value given
                            // for GetMessageExtraInfo; the answer for KbHit;
                            // the window for the foreground calls
    int cycle;
};

// One SendInput call, with its record copied whole.
struct InjectedEvent {
    INPUT record;
    UINT count;
    int size;
    int cycle;
    bool inserted; // SendInput's result was 1: the event entered the input stream
};

// Back to the defaults, with every record cleared and no console control
// handler installed.
void Reset();

// The exit status of a process that Windows ends for a console control event
// (STATUS_CONTROL_C_EXIT, 0xC000013A, of which a Linux status keeps the low
// byte).
constexpr int kControlEventExitStatus = 0x3A;

// Delivers a console control event (CTRL_C_EVENT, CTRL_BREAK_EVENT,
// CTRL_CLOSE_EVENT, ...) as Windows does: the installed handlers run, the
// latest first until one returns TRUE, on a thread of their own; the process
// ends with kControlEventExitStatus when none of them handles the event, and
// when the handler of a close returns. Comes back once the handler has
// returned or is waiting in WaitForSingleObject, so that the main thread
// goes on from a known point; if the handler ends the process, never.
void RaiseConsoleControl(DWORD event);

// The script the next platform calls answer from.
Script& script();

// Polling cycles completed so far: the timeEndPeriod calls seen since the
// start pause (the one Sleep of a second or more), or since the Reset in a
// run that has none.
int Cycle();

// Samples taken so far of one id, failed ones included.
int Samples(UINT id);

// Gives MapVirtualKeyW's result for vk, in place of the stand-in's table.
void SetScanCode(UINT vk, UINT result);

const std::vector<InjectedEvent>& InjectedEvents();
const std::string& Console();
const std::vector<Call>& Calls();

} // namespace standin
