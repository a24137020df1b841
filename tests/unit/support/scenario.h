// Runs the whole program against a table of what the controllers show, cycle
// by cycle, and gives back what a user would see: the console bytes, the key
// events with the polling cycle each came in, and the exit status.
//
// Cycles are counted from 1, the first polling cycle. Before the loop a
// scripted prologue answers the assignment: a press of button 1 on the 1P
// controller, then on the 2P one (or on 1P again, to leave 2P out), each let
// go once its debug line is printed. When spintap-any learns a layout, the
// 1P controller then shows the scenario's learning script, sample by sample.
//
// With SPINTAP_TEST_PROGRAM=spintap-any in the environment every scenario of
// spintap and spintap-analog runs through spintap-any instead, with the code
// of its layout among its arguments; tests/CMakeLists.txt runs every test a
// second time so, named "spintap-any:...".
#pragma once

#include "controller_layout.h"
#include "conversion_loop.h"
#include "key_output.h"
#include "readings.h"
#include "sampling.h"
#include "standin.h"
#include "types.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace support {

using spintap::KeyDirection;
constexpr KeyDirection Press = KeyDirection::Press;
constexpr KeyDirection Release = KeyDirection::Release;

// The cycle of the events ReleaseHeldKeys sends after the last cycle.
constexpr int kEnd = -1;

struct KeyEvent {
    int cycle;
    int vk;
    KeyDirection direction;
};
bool operator==(const KeyEvent& a, const KeyEvent& b);

// From this cycle on, until the next row, what the two controllers show.
struct Shows {
    int cycle;
    Reading player1;
    Reading player2;
};

// What the timeline shows on the 1P or the 2P controller in `cycle` (counted
// from 1): the row begun last by then, nothing before the first row.
Reading ShownAt(const std::vector<Shows>& timeline, int cycle, bool player1);

// The programs a scenario may run.
enum class Program { Spintap, SpintapCombo, SpintapAnalog, SpintapAny };

// "spintap", "spintap-combo", ...: the program's name, as its command line
// starts.
const char* ProgramName(Program program);

struct Scenario {
    std::vector<std::string> args; // after the program name
    // spintap-any runs with args as they are, a layout code among them or
    // not.
    Program program = Program::Spintap;
    // A key waits in the console from the end of this cycle on; with 0 it
    // waits before the first cycle.
    int cycles = 0;
    // Nothing is held before the first row.
    std::vector<Shows> timeline;
    UINT player1Id = 0;
    UINT player2Id = 1;
    // false: the 2P prompt is answered on the 1P controller, and the 2P
    // controller shows its column to nobody.
    bool player2Assigned = true;
    // What the 1P controller shows while spintap-any learns its layout: the
    // n-th entry at the n-th sample of 1P from the learning's first line on,
    // the last entry at every sample after it. Other ids do not answer.
    std::vector<Reading> learning;
    // What the 2P controller shows while spintap-any learns 2P's layout, the
    // same way from the 2P learning's first line on; then only 2P answers.
    std::vector<Reading> learning2P;
    // The answer to spintap-any's question whether 2P's layout is learned
    // too, asked of both controllers: 1P goes on through its learning
    // script, 2P shows the first entry of its own; on top of that, button 1
    // is let go for 2 samples of the controller that answers, held for 6
    // and let go again, on 1P (2P uses 1P's layout) or, with this true, on
    // 2P (2P's layout is learned).
    bool learn2P = false;
    // What each controller shows at the question instead, sample by sample
    // from the question's first line on (the last entry at every sample
    // after it), when either is given; learn2P then plays no part. Where
    // 2P's layout is learned after, its learning reads first what the
    // question left of question2P, then learning2P.
    std::vector<Reading> question1P;
    std::vector<Reading> question2P;
};

// A scenario of `cycles` cycles on the default ids, 1P on 0 and 2P on 1.
Scenario Cycles(int cycles, std::vector<Shows> timeline, std::vector<std::string> args = {});

struct RunResult {
    int status = -1;
    std::string console;     // every byte printed
    std::string loopConsole; // what was printed after the three-second pause
    std::vector<KeyEvent> events;
    std::vector<standin::InjectedEvent> records; // the same events, whole
};

// Runs the scenario's program on the stand-in, which the fixture has reset.
RunResult RunProgram(const Scenario& scenario);

// Whether this run of the tests runs spintap and spintap-analog as
// spintap-any (SPINTAP_TEST_PROGRAM=spintap-any).
bool RunsAsSpintapAny();

// Why a test skips itself in that run: it calls a part of the converter on
// its own, or runs spintap-combo, for which spintap-any does not stand in;
// the run as spintap-any would repeat it unchanged.
constexpr const char* kNotARunOfSpintapOrAnalog =
    "not a run of spintap or spintap-analog: spintap-any would run the same code";

// The program's name and arguments for a run of a program. In the run as
// spintap-any, spintap and spintap-analog become spintap-any with the code
// of their layout among the arguments: where it goes and its case depend on
// the arguments and on `variant`, so that across the tables it comes
// before, between and after the delays, in lower and in upper case.
std::vector<std::string> CommandLine(const std::vector<std::string>& args, Program program,
                                     int variant);

// Runs a command line as CommandLine gives it, the program its first word
// names, through that program's entry, and gives the exit status.
int RunCommandLine(const std::vector<std::string>& commandLine);

// The text with its ASCII letters in upper case, as a layout code may be
// written.
std::string Upper(std::string text);

// The code spintap-any takes for the layout of spintap or spintap-analog,
// as its tables write it.
const char* LayoutCodeOf(Program program);

// The line spintap-any prints to tell how to start with a learned layout
// next time: the delays (" 5 3", " 5" or "") and the code, then an empty line.
std::string NextTimeLine(const std::string& delays, const std::string& code);

// The same with 2P's code of its own after 1P's.
std::string NextTimeLine(const std::string& delays, const std::string& code,
                         const std::string& code2P);

// The key events the stand-in has been handed so far, each with the polling
// cycle it came in, counted from 1; those sent once every cycle run so far
// was over (the final release) have kEnd.
std::vector<KeyEvent> KeyEventsSoFar();

// Equal sequences; otherwise both, side by side, in the failure message.
::testing::AssertionResult SameEvents(const std::vector<KeyEvent>& expected,
                                      const std::vector<KeyEvent>& actual);

// 'Z', VK_RETURN, ... for the messages.
std::string KeyName(int vk);

// Where the assignment stands, from what it has printed so far.
enum class AssignmentStage { Player1Press, Player1Release, Player2Press, Player2Release };
AssignmentStage CurrentAssignmentStage();

// The bytes the assignment prints for two stages, the second ending in the
// given 2P id (-1: left out).
std::string AssignmentOutput(int player1Id, int player2Id);

// The empty line and the two delay lines.
std::string DelayLines(int turntableDelay, int keyDelay);

// The four lines printed when no argument is given.
std::string UsageLines();

// The two start messages, printed before the three-second pause.
std::string StartLines();

// The stand-in's calls of the Windows operations the converter relies on,
// from index `from` on (to the end, or to `to`), one line each:
// "joyGetPosEx(2)", "Sleep(3)", "_kbhit()=0", ... The value
// GetMessageExtraInfo gave is left out, as it changes on every call; calls of
// the converter's own platform operations are left out.
std::vector<std::string> CallTrace(std::size_t from, std::size_t to = static_cast<std::size_t>(-1));

// Index of the first call of this kind (and argument, where given) at or
// after `from`; the record's size when there is none.
std::size_t FindCall(standin::CallKind kind, std::size_t from = 0);
std::size_t FindCall(standin::CallKind kind, std::uint64_t argument, std::size_t from);

// The name of the operation a call is of: "joyGetPosEx", "Sleep", "printf",
// "KeepTimerResolutionWhenHidden", ...
const char* CallKindName(standin::CallKind kind);

// The whole call record from `from` on, the converter's own operations
// included, for a failure message: "Sleep(3000)@0 joyGetPosEx(0)@0 ...",
// each with the cycles completed when it was made.
std::string DescribeCalls(std::size_t from = 0);

} // namespace support

namespace standin {

// Call kinds by name in gtest's messages.
void PrintTo(CallKind kind, std::ostream* os);

} // namespace standin
