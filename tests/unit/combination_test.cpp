// The combination turntable of spintap-combo: ApplyCombination's outcome by
// the modifier and its two inputs, and through the whole program the
// precedence, masking and timing that follow from it.
#include "combination.h"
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
using spintap::KeyWord;
using spintap::TurntableState;

struct StepRow {
    TurntableState sampled;
    KeyWord keys;
    TurntableState turntable;
    KeyWord effectiveKeys;
};

// Bits: 0x080 the modifier (input 7), 0x020 the high input (5), 0x040 the
// low input (6).
// clang-format off
const StepRow kStepRows[] = {
    {0, 0x000, 0, 0x000},
    {1, 0x020, 1, 0x020}, // no modifier: nothing changes
    {2, 0x060, 2, 0x060},
    {1, 0x17F, 1, 0x17F},
    {0, 0x080, 0, 0x080}, // modifier alone: the sampled turntable
    {2, 0x080, 2, 0x080},
    {1, 0x080, 1, 0x080},
    {0, 0x0A0, 2, 0x080}, // with the high input
    {1, 0x0A0, 2, 0x080},
    {0, 0x0C0, 1, 0x080}, // with the low input
    {2, 0x0C0, 1, 0x080},
    {0, 0x0E0, 1, 0x080}, // with both: low wins
    {2, 0x0E0, 1, 0x080},
    {2, 0x19F, 2, 0x19F}, // the other inputs are never touched
    {0, 0x1FF, 1, 0x19F},
};
// clang-format on

TEST(ApplyCombination, TurntableAndKeysByTheThreeBits) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    for (const StepRow& row : kStepRows) {
        SCOPED_TRACE(testing::Message()
                     << "turntable " << row.sampled << ", keys 0x" << std::hex << row.keys);
        const spintap::PlayerInputs effective = spintap::ApplyCombination(row.sampled, row.keys);
        EXPECT_EQ(row.turntable, effective.turntable);
        EXPECT_EQ(row.effectiveKeys, effective.keys);
    }
}

struct ComboCase {
    const char* name;
    std::vector<std::string> args;
    int cycles;
    std::vector<Shows> timeline;
    std::vector<KeyEvent> expected;
    Program program = Program::SpintapCombo;
};

// 1P inputs: 7 the modifier (Enter), 5 the high input (F), 6 the low input (V).
// One line of events per cycle.
// clang-format off
const ComboCase kComboCases[] = {
    {"ModifierThenHighInput", {}, 5,
     {{1, Held({7}), kNothing}, {2, Held({7, 5}), kNothing}, {3, Held({7}), kNothing},
      {4, kNothing, kNothing}},
     {{1, VK_RETURN, Press}, {2, 'W', Press}, {3, 'W', Release}, {4, VK_RETURN, Release}}},
    {"HighInputThenModifier", {}, 5,
     {{1, Held({5}), kNothing}, {2, Held({5, 7}), kNothing}, {3, Held({5}), kNothing},
      {4, kNothing, kNothing}},
     {{1, 'F', Press},
      {2, 'W', Press}, {2, 'F', Release}, {2, VK_RETURN, Press},
      {3, 'W', Release}, {3, 'F', Press}, {3, VK_RETURN, Release},
      {4, 'F', Release}}},
    // F is pressed again in the very cycle the modifier is no longer reported.
    {"HighInputThenModifierKeyDelayTwo", {"0", "2"}, 11,
     {{1, Held({5}), kNothing}, {4, Held({5, 7}), kNothing}, {8, Held({5}), kNothing},
      {10, kNothing, kNothing}},
     {{3, 'F', Press},
      {6, 'W', Press}, {6, 'F', Release}, {6, VK_RETURN, Press},
      {8, 'W', Release}, {8, 'F', Press}, {8, VK_RETURN, Release},
      {10, 'F', Release}}},
    {"ModifierThenLowInput", {}, 4,
     {{1, Held({7}), kNothing}, {2, Held({7, 6}), kNothing}, {3, Held({7}), kNothing}},
     {{1, VK_RETURN, Press}, {2, 'Q', Press}, {3, 'Q', Release}, {kEnd, VK_RETURN, Release}}},
    {"AllThreeInOneCycleLowWins", {}, 5,
     {{1, Held({7, 5, 6}), kNothing}, {2, Held({7, 5}), kNothing}, {3, Held({7}), kNothing}},
     {{1, 'Q', Press}, {1, VK_RETURN, Press},
      {2, 'Q', Release}, {2, 'W', Press},
      {3, 'W', Release},
      {kEnd, VK_RETURN, Release}}},
    {"LowInputAddedToHigh", {}, 4,
     {{1, Held({7, 5}), kNothing}, {2, Held({7, 5, 6}), kNothing}, {3, Held({7, 5}), kNothing}},
     {{1, 'W', Press}, {1, VK_RETURN, Press},
      {2, 'W', Release}, {2, 'Q', Press},
      {3, 'Q', Release}, {3, 'W', Press},
      {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    {"HighInputAddedToLowSendsNothing", {}, 4,
     {{1, Held({7, 6}), kNothing}, {2, Held({7, 6, 5}), kNothing}, {3, Held({7, 5}), kNothing}},
     {{1, 'Q', Press}, {1, VK_RETURN, Press},
      {3, 'Q', Release}, {3, 'W', Press},
      {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    {"BothInputsThenModifier", {}, 4,
     {{1, Held({5, 6}), kNothing}, {2, Held({5, 6, 7}), kNothing}, {3, Held({5, 6}), kNothing}},
     {{1, 'F', Press}, {1, 'V', Press},
      {2, 'Q', Press}, {2, 'F', Release}, {2, 'V', Release}, {2, VK_RETURN, Press},
      {3, 'Q', Release}, {3, 'F', Press}, {3, 'V', Press}, {3, VK_RETURN, Release},
      {kEnd, 'F', Release}, {kEnd, 'V', Release}}},
    {"TurntableLowThenCombination", {}, 4,
     {{1, kLow, kNothing}, {2, kLow + Held({7, 5}), kNothing}, {3, kLow + Held({7}), kNothing}},
     {{1, 'Q', Press},
      {2, 'Q', Release}, {2, 'W', Press}, {2, VK_RETURN, Press},
      {3, 'W', Release}, {3, 'Q', Press},
      {kEnd, 'Q', Release}, {kEnd, VK_RETURN, Release}}},
    {"TurntableAlreadyHigh", {}, 4,
     {{1, kHigh, kNothing}, {2, kHigh + Held({7, 5}), kNothing}, {3, kHigh, kNothing}},
     {{1, 'W', Press}, {2, VK_RETURN, Press}, {3, VK_RETURN, Release}, {kEnd, 'W', Release}}},
    {"TurntableTurnedDuringCombination", {}, 5,
     {{1, Held({7, 5}), kNothing}, {2, Held({7, 5}) + kLow, kNothing},
      {4, Held({7}) + kLow, kNothing}},
     {{1, 'W', Press}, {1, VK_RETURN, Press},
      {4, 'W', Release}, {4, 'Q', Press},
      {kEnd, 'Q', Release}, {kEnd, VK_RETURN, Release}}},
    {"ModifierAloneLeavesTheTurntable", {}, 3,
     {{1, Held({7}), kNothing}, {2, Held({7}) + kHigh, kNothing}},
     {{1, VK_RETURN, Press}, {2, 'W', Press}, {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    {"KeyDelayTwoBothTogether", {"0", "2"}, 4,
     {{1, Held({7, 5}), kNothing}},
     {{3, 'W', Press}, {3, VK_RETURN, Press}, {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    // The turntable delay does not apply to the combination; the real
    // turntable, counted all along, is low from the fourth cycle.
    {"TurntableDelayThree", {"3"}, 8,
     {{1, Held({7, 5}) + kLow, kNothing}, {7, Held({7}) + kLow, kNothing}},
     {{1, 'W', Press}, {1, VK_RETURN, Press},
      {7, 'W', Release}, {7, 'Q', Press},
      {kEnd, 'Q', Release}, {kEnd, VK_RETURN, Release}}},
    {"RunEndsWhileCombined", {}, 3,
     {{1, Held({7, 5}), kNothing}},
     {{1, 'W', Press}, {1, VK_RETURN, Press}, {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    // The combination lapses for the failed cycle and comes back in the next
    // without a new key delay.
    {"FailedSampleWhileCombined", {"0", "1"}, 6,
     {{1, Held({7, 5}), kNothing}, {4, kFails, kNothing}, {5, Held({7, 5}), kNothing}},
     {{2, 'W', Press}, {2, VK_RETURN, Press},
      {4, 'W', Release}, {4, VK_RETURN, Release},
      {5, 'W', Press}, {5, VK_RETURN, Press},
      {kEnd, 'W', Release}, {kEnd, VK_RETURN, Release}}},
    {"2PUnaffected", {}, 3,
     {{1, kNothing, Held({7, 5})}, {2, kNothing, Held({7, 6})}},
     {{1, 'K', Press}, {1, VK_TAB, Press},
      {2, 'K', Release}, {2, VK_OEM_COMMA, Press},
      {kEnd, VK_OEM_COMMA, Release}, {kEnd, VK_TAB, Release}}},
    {"SpintapHasNoCombination", {}, 3,
     {{1, Held({7, 5}), kNothing}, {2, Held({7, 6}), kNothing}},
     {{1, 'F', Press}, {1, VK_RETURN, Press},
      {2, 'F', Release}, {2, 'V', Press},
      {kEnd, 'V', Release}, {kEnd, VK_RETURN, Release}},
     Program::Spintap},
};
// clang-format on

class ComboCases : public ConverterTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboCases, SendTheEffectiveEvents) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const ComboCase& c = GetParam();
    Scenario s;
    s.args = c.args;
    s.program = c.program;
    s.cycles = c.cycles;
    s.timeline = c.timeline;
    const RunResult run = RunProgram(s);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ(0, run.status);
}

INSTANTIATE_TEST_SUITE_P(Combination, ComboCases, ::testing::ValuesIn(kComboCases), ByName());

} // namespace
