// The polling cycle and the final release, through the whole program: which
// key events come in which cycle and in which order, the pacing of a cycle,
// failed samples, a run without 2P, and 2P on id 0.
#include "conversion_loop.h"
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

struct LoopCase {
    const char* name;
    Scenario scenario;
    std::vector<KeyEvent> expected;
};

// A scenario with the players on other ids than 0 and 1.
Scenario OnIds(UINT player1Id, UINT player2Id, Scenario s) {
    s.player1Id = player1Id;
    s.player2Id = player2Id;
    return s;
}

const LoopCase kLoopCases[] = {
    {"TurntableLowToHighInOneCycle",
     Cycles(6, {{1, kLow, kNothing}, {3, kHigh, kNothing}, {5, kNothing, kNothing}}),
     {{1, 'Q', Press}, {3, 'Q', Release}, {3, 'W', Press}, {5, 'W', Release}}},
    {"TurntableHighToLow",
     Cycles(3, {{1, kNothing, kHigh}, {2, kNothing, kLow}}),
     {{1, 'P', Press}, {2, 'P', Release}, {2, 'O', Press}, {kEnd, 'O', Release}}},
    {"HeldForManyCyclesPressesOnce",
     Cycles(60, {{1, kHigh + Held({3}), kNothing}, {51, kNothing, kNothing}}),
     {{1, 'W', Press}, {1, 'D', Press}, {51, 'W', Release}, {51, 'D', Release}}},
    {"OrderWithinACycle",
     Cycles(2, {{1, kLow + Held({8, 0, 4}), kHigh + Held({6, 2})},
                {2, kHigh + Held({0}), kLow + Held({7})}}),
     {// 1P turntable, 1P keys by input index, 2P turntable, 2P keys
      {1, 'Q', Press},
      {1, 'Z', Press},
      {1, 'C', Press},
      {1, VK_BACK, Press},
      {1, 'P', Press},
      {1, 'N', Press},
      {1, VK_OEM_COMMA, Press},
      {2, 'Q', Release},
      {2, 'W', Press},
      {2, 'C', Release},
      {2, VK_BACK, Release},
      {2, 'P', Release},
      {2, 'O', Press},
      {2, 'N', Release},
      {2, VK_OEM_COMMA, Release},
      {2, VK_TAB, Press},
      // the turntables, 1P first, then the keys by input index, 1P before 2P
      {kEnd, 'W', Release},
      {kEnd, 'O', Release},
      {kEnd, 'Z', Release},
      {kEnd, VK_TAB, Release}}},
    {"FinalReleaseInterleavesThePlayers",
     Cycles(2, {{1, kHigh + Held({3}), kLow + Held({0, 3})}}),
     {{1, 'W', Press},
      {1, 'D', Press},
      {1, 'O', Press},
      {1, 'B', Press},
      {1, 'J', Press},
      {kEnd, 'W', Release},
      {kEnd, 'O', Release},
      {kEnd, 'B', Release},
      {kEnd, 'D', Release},
      {kEnd, 'J', Release}}},
    {"NothingHeldAtTheEnd",
     Cycles(3, {{1, Held({7}) + kLow, Held({8})}, {2, kNothing, kNothing}}),
     {{1, 'Q', Press},
      {1, VK_RETURN, Press},
      {1, VK_ESCAPE, Press},
      {2, 'Q', Release},
      {2, VK_RETURN, Release},
      {2, VK_ESCAPE, Release}}},
    {"IgnoredButtonsSendNothing",
     Cycles(2, {{1, Buttons({1, 6, 11, 16, 32}), Buttons({1, 6, 12, 31})}}),
     {}},
    // With both delays 2: reported in the third cycle held, released by the
    // failed sample of cycle 5, and pressed again in cycle 6 without a new
    // count. 2P, sampled fine, keeps its keys.
    {"FailedSampleWhileHeld",
     Cycles(7,
            {{1, kHigh + Held({0}), Held({1})},
             {5, kFails, Held({1})},
             {6, kHigh + Held({0}), Held({1})}},
            {"2", "2"}),
     {{3, 'W', Press},
      {3, 'Z', Press},
      {3, 'H', Press},
      {5, 'W', Release},
      {5, 'Z', Release},
      {6, 'W', Press},
      {6, 'Z', Press},
      {kEnd, 'W', Release},
      {kEnd, 'Z', Release},
      {kEnd, 'H', Release}}},
    {"Failed2PSampleWhileHeld",
     Cycles(4, {{1, Held({2}), Held({2}) + kLow}, {2, Held({2}), kFails}, {3, Held({2}), kLow}}),
     {{1, 'X', Press},
      {1, 'O', Press},
      {1, 'N', Press},
      {2, 'O', Release},
      {2, 'N', Release},
      {3, 'O', Press},
      {kEnd, 'O', Release},
      {kEnd, 'X', Release}}},
    // 0 is an id like any other: 2P on it is served, with 1P on a higher one.
    {"Player2OnId0",
     OnIds(3, 0, Cycles(3, {{1, Held({0}), kLow + Held({1})}, {2, kNothing, Held({1})}})),
     {{1, 'Z', Press},
      {1, 'O', Press},
      {1, 'H', Press},
      {2, 'Z', Release},
      {2, 'O', Release},
      {kEnd, 'H', Release}}},
};

class LoopCases : public ConverterTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCases, SendTheEventsOfEachCycle) {
    const RunResult run = RunProgram(GetParam().scenario);
    EXPECT_TRUE(SameEvents(GetParam().expected, run.events));
    EXPECT_EQ(0, run.status);
}

INSTANTIATE_TEST_SUITE_P(ConversionLoop, LoopCases, ::testing::ValuesIn(kLoopCases), ByName());

// "Error\n" for every failing call: two per cycle while 1P does not answer.
TEST_F(ConverterTest, FailedSamplePrintsErrorPerCall) {
    const RunResult run = RunProgram(
        Cycles(5, {{1, Held({0}), kNothing}, {2, kFails, kNothing}, {4, Held({0}), kFails}}));
    EXPECT_EQ("Error\nError\nError\nError\nError\nError\nError\nError\n", run.loopConsole);
    EXPECT_TRUE(SameEvents(
        {{1, 'Z', Press}, {2, 'Z', Release}, {4, 'Z', Press}, {kEnd, 'Z', Release}}, run.events));
}

// The platform calls of a cycle: all four samples before the first event,
// each event as MapVirtualKeyW, GetMessageExtraInfo, SendInput, one look at
// the window in front after the first event of a cycle (none in a cycle
// without events), then the 1 ms sleep under a 1 ms timer resolution, then
// the console test.
TEST_F(ConverterTest, CycleSamplesThenSendsThenSleeps) {
    Scenario s = Cycles(2, {{1, Held({0}), Held({0})}});
    s.player1Id = 4;
    s.player2Id = 9;
    RunProgram(s);
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    const std::vector<std::string> sendZ = {"MapVirtualKeyW('Z')", "GetMessageExtraInfo()",
                                            "SendInput(1)"};
    const std::vector<std::string> sendB = {"MapVirtualKeyW('B')", "GetMessageExtraInfo()",
                                            "SendInput(1)"};
    const std::vector<std::string> samples = {"joyGetPosEx(4)", "joyGetPosEx(4)", "joyGetPosEx(9)",
                                              "joyGetPosEx(9)"};
    const std::vector<std::string> pacing = {"timeBeginPeriod(1)", "Sleep(1)", "timeEndPeriod(1)"};
    const std::vector<std::string> look = {"GetForegroundWindow()"};
    std::vector<std::string> expected = {"Sleep(3000)", "_kbhit()=0"};
    for (const auto* part : {&samples, &sendZ, &look, &sendB, &pacing}) {
        expected.insert(expected.end(), part->begin(), part->end());
    }
    expected.push_back("_kbhit()=0");
    for (const auto* part : {&samples, &pacing}) {
        expected.insert(expected.end(), part->begin(), part->end());
    }
    expected.push_back("_kbhit()=1");
    for (const auto* part : {&sendZ, &look, &sendB}) { // the final release
        expected.insert(expected.end(), part->begin(), part->end());
    }
    EXPECT_EQ(expected, CallTrace(pause));
}

// The same for a cycle that owes releases: 'Z' let go while a window of a
// higher process is in front (cycles 2 and 3) is owed. The owed release too
// goes out before the look, in the cycle after the one that finds a window
// that takes keys again; the cycle that finds it sends its press first; a
// cycle that owes releases and sends nothing looks once, after its samples.
TEST_F(ConverterTest, CycleThatOwesReleasesSendsThenLooks) {
    standin::script().foregroundWindow = [] {
        const int cycle = standin::Cycle() + 1;
        return standin::Window(cycle == 2 || cycle == 3 ? 2 : 1);
    };
    standin::script().window = [](HWND window) {
        return window == standin::Window(2) ? standin::WindowFacts{true, "game.exe"}
                                            : standin::WindowFacts{};
    };
    RunProgram(
        Cycles(6, {{1, Held({0}), kNothing}, {2, kNothing, kNothing}, {4, Held({2}), kNothing}}));
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    const std::vector<std::string> sendZ = {"MapVirtualKeyW('Z')", "GetMessageExtraInfo()",
                                            "SendInput(1)"};
    const std::vector<std::string> sendX = {"MapVirtualKeyW('X')", "GetMessageExtraInfo()",
                                            "SendInput(1)"};
    const std::vector<std::string> samples = {"joyGetPosEx(0)", "joyGetPosEx(0)", "joyGetPosEx(1)",
                                              "joyGetPosEx(1)"};
    const std::vector<std::string> pacing = {"timeBeginPeriod(1)", "Sleep(1)", "timeEndPeriod(1)",
                                             "_kbhit()=0"};
    const std::vector<std::string> look = {"GetForegroundWindow()"};
    const std::vector<std::string> told = {"printf", "printf"}; // refused, and the advice
    const std::vector<std::string> accepted = {"printf"};
    const std::vector<const std::vector<std::string>*> parts = {
        &samples, &sendZ, &look,   &pacing,            // 1: 'Z' pressed
        &samples, &sendZ, &look,   &told,     &pacing, // 2: let go, refused: owed
        &samples, &look,  &pacing,                     // 3: owed, nothing sent
        &samples, &sendX, &look,   &accepted, &pacing, // 4: 'X' pressed; the window takes keys
        &samples, &sendZ, &look,   &pacing,            // 5: the owed release
        &samples,                                      // 6: nothing owed, nothing sent
    };
    std::vector<std::string> expected = {"Sleep(3000)", "_kbhit()=0"};
    for (const auto* part : parts) {
        expected.insert(expected.end(), part->begin(), part->end());
    }
    for (const char* call : {"timeBeginPeriod(1)", "Sleep(1)", "timeEndPeriod(1)", "_kbhit()=1"}) {
        expected.push_back(call);
    }
    for (const auto* part : {&sendX, &look}) { // the final release
        expected.insert(expected.end(), part->begin(), part->end());
    }
    EXPECT_EQ(expected, CallTrace(pause));
}

// Each sampler takes a sample of its own, the turntable's first: a
// controller that shows the turntable at one sample and a key at the next
// has both reported.
TEST_F(ConverterTest, TurntableThenKeysEachFromItsOwnSample) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystick = [](UINT id) {
        const bool first = standin::Samples(id) % 2 == 1;
        return id == 0 ? (first ? kLow : Held({0})) : (first ? kHigh : Held({1}));
    };
    standin::script().consoleKey = [] { return standin::Cycle() >= 1; };
    spintap::ConversionSettings settings{};
    settings.controllers = spintap::ControllerPair{0, 1};
    settings.layouts[0] = settings.layouts[1] = spintap::kAdapterLayout;
    spintap::PlayerOutputState outputs[spintap::kPlayerCount] = {};
    spintap::ConversionLoop(settings, outputs);

    EXPECT_TRUE(SameEvents({{1, 'Q', Press}, {1, 'Z', Press}, {1, 'P', Press}, {1, 'H', Press}},
                           KeyEventsSoFar()));
}

// The loop serves 2P on every id but kNoController, 0 among them.
TEST_F(ConverterTest, LoopServes2POnId0) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystick = [](UINT id) {
        return id == 3 ? Held({0}) : id == 0 ? kHigh + Held({8}) : standin::NoAnswer();
    };
    standin::script().consoleKey = [] { return standin::Cycle() >= 2; };
    spintap::ConversionSettings settings{};
    settings.controllers = spintap::ControllerPair{3, 0};
    settings.layouts[0] = settings.layouts[1] = spintap::kAdapterLayout;
    spintap::PlayerOutputState outputs[spintap::kPlayerCount] = {};
    spintap::ConversionLoop(settings, outputs);
    spintap::ReleaseHeldKeys(outputs);

    EXPECT_TRUE(SameEvents({{1, 'Z', Press},
                            {1, 'P', Press},
                            {1, VK_ESCAPE, Press},
                            {kEnd, 'P', Release},
                            {kEnd, 'Z', Release},
                            {kEnd, VK_ESCAPE, Release}},
                           KeyEventsSoFar()));
}

// 2P left out: its controller, though it answers with keys held, is never
// sampled in the loop and nothing of 2P is sent, not even at the end.
TEST_F(ConverterTest, Without2PNothingOf2PIsSampledOrSent) {
    Scenario s = Cycles(3, {{1, Held({1}) + kHigh, Held({0, 7}) + kLow}});
    s.player2Assigned = false;
    const RunResult run = RunProgram(s);
    EXPECT_TRUE(
        SameEvents({{1, 'W', Press}, {1, 'S', Press}, {kEnd, 'W', Release}, {kEnd, 'S', Release}},
                   run.events));
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    std::vector<std::string> samples;
    for (const std::string& call : CallTrace(pause)) {
        if (call.rfind("joyGetPosEx", 0) == 0) {
            samples.push_back(call);
        }
    }
    EXPECT_EQ(std::vector<std::string>(6, "joyGetPosEx(0)"), samples);
}

} // namespace
