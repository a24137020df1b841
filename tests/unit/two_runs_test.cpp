// Two runs in one process: the second starts from the converter's state as
// at process start, whatever the first left behind (debounce counts part
// way, a platter turning, a refusal the player was told of), for each
// player. A part of the state that a run forgot to reset shows in what the
// second run prints or sends.
#include "console_texts.h"
#include "fixture.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name

// The windows in front: the console, and a game run as administrator.
constexpr std::uintptr_t kConsoleWindow = 1;
constexpr std::uintptr_t kGameWindow = 2;

// From cycle `from` on, the game is in front.
void GameInFrontFrom(int from) {
    standin::script().foregroundWindow = [from] {
        return standin::Window(standin::Cycle() + 1 >= from ? kGameWindow : kConsoleWindow);
    };
    standin::script().window = [](HWND window) {
        return reinterpret_cast<std::uintptr_t>(window) == kGameWindow
                   ? standin::WindowFacts{true, "game.exe"}
                   : standin::WindowFacts{false, "console.exe"};
    };
}

// spintap-analog's controller: the platter at x, buttons held by number.
Reading Platter(DWORD x, std::initializer_list<int> buttons = {}) {
    Reading reading = Buttons(buttons);
    AxisOf(reading, spintap::kAxisX) = x;
    return reading;
}

Scenario Analog(int cycles, std::vector<Shows> timeline) {
    Scenario s = Cycles(cycles, std::move(timeline), {"3", "3"});
    s.program = Program::SpintapAnalog;
    return s;
}

struct TwoRuns {
    const char* name;
    Scenario first; // the game is in front from its cycle 10 on
    std::vector<KeyEvent> firstEvents;
    // What the first run prints while it converts: the refusal it leaves
    // told, where there is one, so that the second run shows it is told again.
    std::string firstLoopConsole;
    Scenario second; // the game is in front all along
    std::vector<KeyEvent> secondEvents;
};

const std::string kRefusedByGame = ShiftJis(kKeysRefusedOpenText) + "game.exe" +
                                   ShiftJis(kKeysRefusedCloseText) + ShiftJis(kRefusedAdviceText);

const TwoRuns kTwoRuns[] = {
    // The first run ends with both players' platters turning and their
    // turntable keys held, button 2 held for fewer samples than the key delay
    // asks, and the game refusing the final release. The second starts with
    // each platter a little further on and button 2 held: fresh, a platter's
    // first position is no motion, button 2 is reported once it has read
    // pressed in four samples, and the player is told at the first event
    // that the game refuses it.
    {"PlattersTurningAndARefusal",
     Analog(10, {{1, Platter(10000), Platter(40000)},
                 {5, Platter(12000), Platter(38000)},
                 {9, Platter(12000, {2}), Platter(38000, {2})}}),
     {{8, 'W', Press}, {8, 'O', Press}, {kEnd, 'W', Release}, {kEnd, 'O', Release}},
     kRefusedByGame,
     Analog(6, {{1, Platter(12600, {2}), Platter(37400, {2})}}),
     {{4, 'S', Press}, {4, 'H', Press}, {kEnd, 'S', Release}, {kEnd, 'H', Release}}},
    // The first run ends with both turntables and a key of each player
    // counted part way toward their delays; fresh, the second counts them
    // from its first sample.
    {"CountsPartWay",
     Cycles(10, {{1, kNothing, kNothing}, {9, kHigh + Held({1}), kLow + Held({1})}}, {"3", "3"}),
     {},
     "",
     Cycles(6, {{1, kHigh + Held({1}), kLow + Held({1})}}, {"3", "3"}),
     {{4, 'W', Press},
      {4, 'S', Press},
      {4, 'O', Press},
      {4, 'H', Press},
      {kEnd, 'W', Release},
      {kEnd, 'O', Release},
      {kEnd, 'S', Release},
      {kEnd, 'H', Release}}},
};

class TwoRunCases : public ConverterTest, public ::testing::WithParamInterface<TwoRuns> {};

TEST_P(TwoRunCases, SecondRunStartsAsAFreshProcess) {
    const TwoRuns& c = GetParam();
    GameInFrontFrom(1);
    const RunResult fresh = RunProgram(c.second);
    EXPECT_TRUE(SameEvents(c.secondEvents, fresh.events));
    EXPECT_EQ(kRefusedByGame, fresh.loopConsole);

    standin::Reset();
    GameInFrontFrom(10);
    const RunResult first = RunProgram(c.first);
    EXPECT_TRUE(SameEvents(c.firstEvents, first.events));
    EXPECT_EQ(c.firstLoopConsole, first.loopConsole);

    standin::Reset();
    GameInFrontFrom(1);
    const RunResult second = RunProgram(c.second);
    EXPECT_EQ(fresh.console, second.console);
    EXPECT_TRUE(SameEvents(fresh.events, second.events));
}

INSTANTIATE_TEST_SUITE_P(TwoRuns, TwoRunCases, ::testing::ValuesIn(kTwoRuns), ByName());

} // namespace
