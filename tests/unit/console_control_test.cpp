// Ctrl+C, Ctrl+Break and closing the console window. During the conversion
// each ends the run at the end of the polling cycle, with every held key
// released in the usual order, as a key typed into the console does; before
// it, when nothing is held, each ends the program at once. The exit status
// is 0 either way, and every key event comes from the program's own thread.
//
// The stand-in delivers the events as Windows does, on a thread of its own
// that runs the program's handler. Where that handler ends the process, the
// case is a death test: the dying process reports what it sent on stderr.
#include "fixture.h"
#include "readings.h"
#include "scenario.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace support;
using standin::CallKind;

// No key ever waits in the console in these runs unless a case says so.
constexpr int kNoConsoleKey = 1'000'000;

// The moment an event comes: the platform call being made then, and whether
// the three-second pause is over.
using Moment = std::function<bool(const standin::Call& call, bool afterPause)>;

Moment AtCall(CallKind kind, int cycle) {
    return [kind, cycle](const standin::Call& call, bool afterPause) {
        return afterPause && call.kind == kind && call.cycle == cycle - 1;
    };
}
// The n-th key event of the run, counting from 1.
Moment AtKeyEvent(std::size_t n) {
    auto seen = std::make_shared<std::size_t>(0);
    return [n, seen](const standin::Call& call, bool) {
        return call.kind == CallKind::SendInput && ++*seen == n;
    };
}
// The n-th joystick sample of the run, counting from 1: during assignment.
Moment AtSample(int n) {
    auto seen = std::make_shared<int>(0);
    return [n, seen](const standin::Call& call, bool) {
        return call.kind == CallKind::JoyGetPosEx && ++*seen == n;
    };
}
Moment AtAssignmentStage(AssignmentStage stage) {
    return [stage](const standin::Call& call, bool) {
        return call.kind == CallKind::JoyGetPosEx && CurrentAssignmentStage() == stage;
    };
}
// The three-second pause, as it begins.
bool AtPause(const standin::Call& call, bool) {
    return call.kind == CallKind::Sleep && call.argument == 3000;
}
// Between the pause and the first cycle: the test for a waiting key.
bool BeforeFirstCycle(const standin::Call& call, bool afterPause) {
    return afterPause && call.kind == CallKind::KbHit && call.cycle == 0;
}

// What the raising side saw; read after the run or by a dying process.
struct Watch {
    std::size_t callsAtEvent = 0; // the stand-in's call record when it came
    bool raised = false;
    bool keyEventOffMainThread = false;
};

// Raises `event` once, at `moment`, and watches which thread sends keys.
std::shared_ptr<Watch> RaiseAt(DWORD event, Moment moment) {
    auto watch = std::make_shared<Watch>();
    auto afterPause = std::make_shared<bool>(false);
    const std::thread::id mainThread = std::this_thread::get_id();
    standin::script().onCall = [=](const standin::Call& call) {
        if (call.kind == CallKind::SendInput && std::this_thread::get_id() != mainThread) {
            watch->keyEventOffMainThread = true;
        }
        if (!watch->raised && moment(call, *afterPause)) {
            watch->raised = true;
            watch->callsAtEvent = standin::Calls().size();
            standin::RaiseConsoleControl(event);
        }
        if (AtPause(call, false)) {
            *afterPause = true;
        }
    };
    return watch;
}

// 1P: the turntable high, 'Z' and Enter from cycle 1. 2P: the turntable low
// and 'B' from cycle 2, the comma key (X axis) added in cycle 5.
Scenario HeldKeys() {
    Scenario s;
    s.cycles = kNoConsoleKey;
    const Reading player1 = kHigh + Held({0, 7});
    s.timeline = {
        {1, player1, kNothing},
        {2, player1, kLow + Held({0})},
        {5, player1, kLow + Held({0, 6})},
    };
    return s;
}

const std::vector<KeyEvent> kCycle1 = {{1, 'W', Press}, {1, 'Z', Press}, {1, VK_RETURN, Press}};
const std::vector<KeyEvent> kCycle2 = {{2, 'O', Press}, {2, 'B', Press}};
const std::vector<KeyEvent> kCycle5 = {{5, VK_OEM_COMMA, Press}};
// Turntables 1P then 2P, then the keys by input index, 1P and 2P in turn.
const std::vector<KeyEvent> kReleaseUpToCycle4 = {{kEnd, 'W', Release},
                                                  {kEnd, 'O', Release},
                                                  {kEnd, 'Z', Release},
                                                  {kEnd, 'B', Release},
                                                  {kEnd, VK_RETURN, Release}};
const std::vector<KeyEvent> kReleaseFromCycle5 = {
    {kEnd, 'W', Release}, {kEnd, 'O', Release},          {kEnd, 'Z', Release},
    {kEnd, 'B', Release}, {kEnd, VK_OEM_COMMA, Release}, {kEnd, VK_RETURN, Release}};

std::vector<KeyEvent> Join(std::initializer_list<std::vector<KeyEvent>> parts) {
    std::vector<KeyEvent> all;
    for (const std::vector<KeyEvent>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct EndCase {
    const char* name;
    DWORD event;
    Moment moment;
    int consoleKeyAfter; // the cycle after which a key waits; kNoConsoleKey: none
    int cycles;          // polling cycles the run lasts
    std::vector<KeyEvent> expected;
};

std::vector<EndCase> EndCases() {
    return {
        {"CtrlCBeforeTheSamplesOfCycle5", CTRL_C_EVENT, AtCall(CallKind::JoyGetPosEx, 5),
         kNoConsoleKey, 5, Join({kCycle1, kCycle2, kCycle5, kReleaseFromCycle5})},
        {"CtrlBreakBetweenTwoEventsOfCycle2", CTRL_BREAK_EVENT, AtKeyEvent(4), kNoConsoleKey, 2,
         Join({kCycle1, kCycle2, kReleaseUpToCycle4})},
        {"CtrlCInTheSleepOfCycle3", CTRL_C_EVENT, AtCall(CallKind::Sleep, 3), kNoConsoleKey, 3,
         Join({kCycle1, kCycle2, kReleaseUpToCycle4})},
        {"CtrlCAfterThePauseBeforeTheFirstCycle",
         CTRL_C_EVENT,
         BeforeFirstCycle,
         kNoConsoleKey,
         0,
         {}},
        {"CtrlCDuringTheFinalRelease", CTRL_C_EVENT, AtKeyEvent(7), 5, 5,
         Join({kCycle1, kCycle2, kCycle5, kReleaseFromCycle5})},
    };
}

class ConsoleControlTest : public ConverterTest {};

TEST_F(ConsoleControlTest, DuringTheConversionEndsTheRunThroughTheRelease) {
    for (const EndCase& c : EndCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::shared_ptr<Watch> watch = RaiseAt(c.event, c.moment);
        // Ending the process here would end the test binary with status 0.
        standin::script().atExit = [](UINT code) {
            std::fprintf(stderr, "the process ended, status %u, instead of the run\n", code);
            std::abort();
        };
        Scenario s = HeldKeys();
        s.cycles = c.consoleKeyAfter;
        const RunResult run = RunProgram(s);

        EXPECT_TRUE(watch->raised);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(c.cycles, standin::Cycle());
        EXPECT_TRUE(SameEvents(c.expected, KeyEventsSoFar()));
        EXPECT_FALSE(watch->keyEventOffMainThread);
        EXPECT_EQ("", run.loopConsole);
    }
}

// Death tests fork or re-run the binary; with the stand-in's handler threads
// about, the re-run is the safe way.
class ConsoleControlDeathTest : public ConverterTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ConverterTest::SetUp();
    }
};

struct AtOnceCase {
    const char* name;
    DWORD event;
    Moment moment;
};

// Runs until the event ends the process, which then reports on stderr.
void RunUntilEndedAtOnce(const AtOnceCase& c) {
    const std::shared_ptr<Watch> watch = RaiseAt(c.event, c.moment);
    standin::script().atExit = [watch](UINT) {
        std::fprintf(stderr, "key events: %zu, calls after the event: %zu\n",
                     standin::InjectedEvents().size(),
                     standin::Calls().size() - watch->callsAtEvent);
    };
    RunProgram(HeldKeys());
}

// Before the loop nothing is held: the program ends inside the very call
// during which the event came, sends nothing, and goes on scanning no more.
TEST_F(ConsoleControlDeathTest, BeforeTheConversionEndsTheProgramAtOnce) {
    const AtOnceCase cases[] = {
        {"CtrlCWhileWaitingFor1P", CTRL_C_EVENT, AtSample(1)},
        {"CtrlBreakWhileWaitingForTheRelease", CTRL_BREAK_EVENT,
         AtAssignmentStage(AssignmentStage::Player1Release)},
        {"CloseWhileWaitingFor2P", CTRL_CLOSE_EVENT,
         AtAssignmentStage(AssignmentStage::Player2Press)},
        {"CtrlCInThePause", CTRL_C_EVENT, AtPause},
        {"CloseInThePause", CTRL_CLOSE_EVENT, AtPause},
    };
    for (const AtOnceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunUntilEndedAtOnce(c), ::testing::ExitedWithCode(0),
                    "key events: 0, calls after the event: 0\n");
    }
}

// Runs until the close ends the process, which then reports on stderr.
void RunUntilClosed(const EndCase& c) {
    const std::shared_ptr<Watch> watch = RaiseAt(c.event, c.moment);
    const std::vector<KeyEvent> expected = c.expected;
    standin::script().atExit = [watch, expected](UINT) {
        const ::testing::AssertionResult same = SameEvents(expected, KeyEventsSoFar());
        std::fprintf(stderr, "%s after %d cycles; %s\n",
                     same ? "released as expected" : same.message(), standin::Cycle(),
                     watch->keyEventOffMainThread ? "a key event off the main thread"
                                                  : "all from the main thread");
    };
    Scenario s = HeldKeys();
    s.cycles = c.consoleKeyAfter;
    RunProgram(s);
}

// A close: Windows ends the process once the handler returns, so the handler
// holds on until the main thread has finished the cycle and the release.
TEST_F(ConsoleControlDeathTest, CloseDuringTheConversionWaitsForTheRelease) {
    const EndCase cases[] = {
        {"CloseBeforeTheSamplesOfCycle5", CTRL_CLOSE_EVENT, AtCall(CallKind::JoyGetPosEx, 5),
         kNoConsoleKey, 5, Join({kCycle1, kCycle2, kCycle5, kReleaseFromCycle5})},
        {"CloseBetweenTwoEventsOfCycle2", CTRL_CLOSE_EVENT, AtKeyEvent(4), kNoConsoleKey, 2,
         Join({kCycle1, kCycle2, kReleaseUpToCycle4})},
        {"CloseDuringTheFinalRelease", CTRL_CLOSE_EVENT, AtKeyEvent(7), 5, 5,
         Join({kCycle1, kCycle2, kCycle5, kReleaseFromCycle5})},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunUntilClosed(c), ::testing::ExitedWithCode(0),
                    "released as expected after " + std::to_string(c.cycles) +
                        " cycles; all from the main thread\n");
    }
}

} // namespace
