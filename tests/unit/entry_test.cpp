// The top-level sequence of every program: the console from the first line to
// the start messages, the three-second pause, a key already waiting when the
// conversion would start, and the exit status.
#include "combination.h"
#include "controller_layout.h"
#include "fixture.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using standin::CallKind;

struct ProgramCase {
    const char* name;
    Program program;
    Reading input0; // holds input index 0, 1P's 'Z', on this program's controller
};

const ProgramCase kPrograms[] = {
    {"spintap", Program::Spintap, Held({0})},
    {"spintapCombo", Program::SpintapCombo, Held({0})},
    {"spintapAnalog", Program::SpintapAnalog, Buttons({1})},
};

class EveryProgram : public ConverterTest, public ::testing::WithParamInterface<ProgramCase> {};

std::string FullConsole() {
    return UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) + StartLines();
}

// Everything printed, in order; then the pause of 3000 ms right after the
// start messages, the console test, and the first cycle.
TEST_P(EveryProgram, PrintEverythingThenPauseThenConvert) {
    if (RunsAsSpintapAny() && GetParam().program == Program::SpintapCombo) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }
    Scenario s;
    s.program = GetParam().program;
    s.cycles = 3;
    s.timeline = {{2, GetParam().input0, kNothing}};
    const RunResult run = RunProgram(s);

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(FullConsole(), run.console);
    EXPECT_EQ("", run.loopConsole);
    EXPECT_TRUE(SameEvents({{2, 'Z', Press}, {kEnd, 'Z', Release}}, run.events));

    const std::vector<std::string> trace = CallTrace(0);
    std::size_t pause = 0;
    while (pause < trace.size() && trace[pause] != "Sleep(3000)") {
        ++pause;
    }
    ASSERT_LT(pause, trace.size());
    ASSERT_GE(pause, 2u);
    EXPECT_EQ((std::vector<std::string>{"printf", "printf", "Sleep(3000)", "_kbhit()=0",
                                        "joyGetPosEx(0)"}),
              std::vector<std::string>(trace.begin() + static_cast<long>(pause) - 2,
                                       trace.begin() + static_cast<long>(pause) + 3));
    // Nothing of the loop before the pause.
    for (std::size_t i = 0; i < pause; ++i) {
        EXPECT_EQ(std::string::npos, trace[i].find("Period")) << trace[i];
        EXPECT_EQ(std::string::npos, trace[i].find("SendInput")) << trace[i];
        EXPECT_EQ(std::string::npos, trace[i].find("_kbhit")) << trace[i];
    }
}

// A key typed during the assignment or the pause: no cycle, no sample, no
// event, and the exit status is 0.
TEST_P(EveryProgram, KeyWaitingBeforeTheFirstCycleEndsTheRun) {
    if (RunsAsSpintapAny() && GetParam().program == Program::SpintapCombo) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }
    Scenario s;
    s.program = GetParam().program;
    s.cycles = 0;
    s.timeline = {{1, Held({0, 7}) + kHigh, Held({3}) + kLow}};
    const RunResult run = RunProgram(s);

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(FullConsole(), run.console);
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(0, standin::Cycle());
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    EXPECT_EQ((std::vector<std::string>{"Sleep(3000)", "_kbhit()=1"}), CallTrace(pause));
}

INSTANTIATE_TEST_SUITE_P(Entry, EveryProgram, ::testing::ValuesIn(kPrograms), ByName());

// Each run starts from the starting values: a count left running and keys
// left held by an earlier run in the same process carry nothing over.
TEST_F(ConverterTest, EachRunStartsFromTheStartingValues) {
    Scenario s;
    s.args = {"0", "3"};
    s.cycles = 2;
    s.timeline = {{1, Held({0}), kNothing}};
    const RunResult first = RunProgram(s);
    EXPECT_TRUE(first.events.empty()); // Z counted twice of four

    standin::Reset();
    s.cycles = 5;
    const RunResult second = RunProgram(s);
    EXPECT_TRUE(SameEvents({{4, 'Z', Press}, {kEnd, 'Z', Release}}, second.events));
}

} // namespace
