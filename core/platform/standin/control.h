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
};
inline Reading NoAnswer() { return Reading{false, 0, 0, 0}; }

struct Script {
    std::function<UINT()> joystickCount;      // default: 16, as Windows reports
    std::function<Reading(UINT id)> joystick; // default: nothing answers
    std::function<bool()> consoleKey;         // default: no key is ever typed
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
    KeepTimerResolutionWhenHidden,
};

struct Call {
    CallKind kind;
    std::uint64_t argument; // id, key, milliseconds or period; the value given
                            // for GetMessageExtraInfo; the answer for KbHit
    int cycle;
};

// One SendInput call, with its record copied whole.
struct InjectedEvent {
    INPUT record;
    UINT count;
    int size;
    int cycle;
};

// Back to the defaults, with every record cleared.
void Reset();

// The script the next platform calls answer from.
Script& script();

// Polling cycles completed so far: the timeEndPeriod calls seen.
int Cycle();

// Samples taken so far of one id, failed ones included.
int Samples(UINT id);

// Gives MapVirtualKeyW's result for vk, in place of the stand-in's table.
void SetScanCode(UINT vk, UINT result);

const std::vector<InjectedEvent>& InjectedEvents();
const std::string& Console();
const std::vector<Call>& Calls();

} // namespace standin
