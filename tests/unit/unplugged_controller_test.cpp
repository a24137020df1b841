// A controller unplugged in the middle of a run: its samples fail for
// thousands of cycles, then it answers again with buttons held. Its held keys
// are released in the first failed cycle, nothing else is sent for it while
// it stays away, and what it still holds comes back in its first good sample
// (what was pressed in the meantime counts its delay afresh). The other
// player is served as if nothing had happened.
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

struct UnplugCase {
    const char* name;
    Scenario scenario;
    std::vector<KeyEvent> expected;
    int failedCycles; // each prints "Error\n" twice, once per sampler
};

const UnplugCase kUnplugCases[] = {
    // Turntable delay 2, key delay 3. 1P holds the turntable high, 'Z' and
    // Enter, and is away from cycle 10 to 5009; meanwhile 2P presses and
    // lets go. 1P comes back with 'Z' and the turntable still held, Enter let
    // go and 'S' newly pressed.
    {"Player1AwayFor5000Cycles",
     Cycles(5100,
            {{1, kHigh + Held({0, 7}), Held({0})},
             {10, kFails, Held({0})},
             {100, kFails, Held({0, 1})},
             {2000, kFails, Held({1})},
             {3000, kFails, kLow + Held({1})},
             {4000, kFails, Held({1})},
             {5010, kHigh + Held({0, 1}), Held({1})}},
            {"2", "3"}),
     {{3, 'W', Press},
      {4, 'Z', Press},
      {4, VK_RETURN, Press},
      {4, 'B', Press},
      {10, 'W', Release},
      {10, 'Z', Release},
      {10, VK_RETURN, Release},
      {103, 'H', Press},
      {2000, 'B', Release},
      {3002, 'O', Press},
      {4000, 'O', Release},
      {5010, 'W', Press},
      {5010, 'Z', Press},
      {5013, 'S', Press},
      {kEnd, 'W', Release},
      {kEnd, 'Z', Release},
      {kEnd, 'S', Release},
      {kEnd, 'H', Release}},
     5000},
    // No delays. 2P holds the turntable high, the comma key and Tab, and is
    // away from cycle 5 to 3004 while 1P plays; it comes back with the
    // turntable and the comma key still held and Tab let go.
    {"Player2AwayFor3000Cycles",
     Cycles(3010,
            {{1, Held({2}), kHigh + Held({6, 7})},
             {5, Held({2}), kFails},
             {50, kLow + Held({2}), kFails},
             {1000, kNothing, kFails},
             {3005, kNothing, kHigh + Held({6})}},
            {}),
     {{1, 'X', Press},
      {1, 'P', Press},
      {1, VK_OEM_COMMA, Press},
      {1, VK_TAB, Press},
      {5, 'P', Release},
      {5, VK_OEM_COMMA, Release},
      {5, VK_TAB, Release},
      {50, 'Q', Press},
      {1000, 'Q', Release},
      {1000, 'X', Release},
      {3005, 'P', Press},
      {3005, VK_OEM_COMMA, Press},
      {kEnd, 'P', Release},
      {kEnd, VK_OEM_COMMA, Release}},
     3000},
};

class UnpluggedControllerTest : public ConverterTest,
                                public ::testing::WithParamInterface<UnplugCase> {};

TEST_P(UnpluggedControllerTest, ReleasesThenRestoresAndLeavesTheOtherPlayerAlone) {
    const UnplugCase& c = GetParam();
    const RunResult run = RunProgram(c.scenario);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(SameEvents(c.expected, run.events));

    std::string errors;
    for (int i = 0; i < 2 * c.failedCycles; ++i) {
        errors += "Error\n";
    }
    EXPECT_EQ(errors, run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpluggedControllerTest, ::testing::ValuesIn(kUnplugCases),
                         ByName());

} // namespace
