// The turntable delay and key delay from the command line: what counts as a
// number, the messages of each argument case in order, and which delay each
// argument sets.
#include "console_texts.h"
#include "delay_arguments.h"
#include "fixture.h"
#include "named_cases.h"
#include "scenario.h"
#include "shift_jis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name

struct ParseCase {
    const char* text;
    bool valid;
    std::int32_t value; // only where valid
};

const ParseCase kParseCases[] = {
    {"", true, 0},
    {"0", true, 0},
    {"5", true, 5},
    {"007", true, 7},
    {"2147483647", true, 2147483647},
    {"0002147483647", true, 2147483647}, // leading zeros do not count toward the range
    {"2147483648", false, 0},
    {"4294967301", false, 0},           // 5 once wrapped to 32 bits
    {"99999999999999999999", false, 0}, // beyond 64 bits too
    {"+5", false, 0},
    {"-5", false, 0},
    {" 5", false, 0},
    {"5 ", false, 0},
    {"1 2", false, 0},
    {"\t5", false, 0},
    {"1.5", false, 0},
    {"5ms", false, 0},
    {"12a", false, 0},
    {"\x82\x54", false, 0},         // full-width 5
    {"\x82\x50\x82\x51", false, 0}, // full-width 12
    {"1\x82\x54", false, 0},
};

TEST(ParseDelay, AcceptsAsciiDigitsAloneUpToTheTopOfTheRange) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const spintap::ParsedDelay parsed = spintap::ParseDelay(c.text);
        EXPECT_EQ(c.valid, parsed.valid);
        if (c.valid) {
            EXPECT_EQ(c.value, parsed.value);
        }
    }
}

TEST(ParseDelay, FullWidthDigitsAreWhatTheConsoleSends) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    // The rows above spell the full-width digits as bytes; they are those of
    // the console's code page.
    EXPECT_EQ("\x82\x54", ShiftJis("５"));
    EXPECT_EQ("\x82\x50\x82\x51", ShiftJis("１２"));
    EXPECT_FALSE(spintap::ParseDelay(ShiftJis("７").c_str()).valid);
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<const char*> messages; // UTF-8, in the order printed
    int turntableDelay;
    int keyDelay;
};

const std::vector<const char*> kUsage = {kNoArgumentsText, kHowToDelayText, kUsageTurntableText,
                                         kUsageBothText};

const ArgumentCase kArgumentCases[] = {
    {"None", {}, kUsage, 0, 0},
    {"OneNumber", {"5"}, {}, 5, 0},
    {"OneEmpty", {""}, {}, 0, 0},
    {"OneWithLeadingZeros", {"007"}, {}, 7, 0},
    {"OnePlus", {"+5"}, {kInvalidOnlyText}, 0, 0},
    {"OneMinus", {"-5"}, {kInvalidOnlyText}, 0, 0},
    {"OneBlankBefore", {" 5"}, {kInvalidOnlyText}, 0, 0},
    {"OneBlankAfter", {"5 "}, {kInvalidOnlyText}, 0, 0},
    {"OneDecimalPoint", {"1.5"}, {kInvalidOnlyText}, 0, 0},
    {"OneUnit", {"5ms"}, {kInvalidOnlyText}, 0, 0},
    {"OneFullWidth", {"\x82\x54"}, {kInvalidOnlyText}, 0, 0},
    {"OneDigitsThenLetter", {"12a"}, {kInvalidOnlyText}, 0, 0},
    {"OneAtTheTop", {"2147483647"}, {}, 2147483647, 0},
    {"OneAboveTheTop", {"2147483648"}, {kInvalidOnlyText}, 0, 0},
    {"OneThatWouldWrapToFive", {"4294967301"}, {kInvalidOnlyText}, 0, 0},
    {"TwoFirstInvalid", {"x", "7"}, {kInvalidFirstText}, 0, 7},
    {"TwoSecondInvalid", {"3", "1 "}, {kInvalidSecondText}, 3, 0},
    {"TwoBothInvalid", {"-1", "1.0"}, {kInvalidFirstText, kInvalidSecondText}, 0, 0},
    {"TwoSecondEmpty", {"3", ""}, {}, 3, 0},
    {"TwoFirstAboveTheTop", {"2147483648", "2147483647"}, {kInvalidFirstText}, 0, 2147483647},
    {"ThreeNumbers", {"1", "2", "3"}, {}, 0, 0},
    {"ThreeInvalid", {"a", "b", "c"}, {}, 0, 0},
    {"Four", {"1", "2", "3", "4"}, {}, 0, 0},
};

class ArgumentCases : public ConverterTest, public ::testing::WithParamInterface<ArgumentCase> {};

// The whole console of a run: the messages of the case, the empty line, the
// delay lines, and only then the assignment.
TEST_P(ArgumentCases, PrintMessagesThenTheDelayLinesBeforeTheAssignment) {
    const ArgumentCase& c = GetParam();
    Scenario s;
    s.args = c.args;
    const RunResult run = RunProgram(s);

    std::string expected;
    for (const char* message : c.messages) {
        expected += ShiftJis(message);
    }
    expected += DelayLines(c.turntableDelay, c.keyDelay) + AssignmentOutput(0, 1) + StartLines();
    EXPECT_EQ(expected, run.console);
    EXPECT_EQ(0, run.status);
}

INSTANTIATE_TEST_SUITE_P(DelayArguments, ArgumentCases, ::testing::ValuesIn(kArgumentCases),
                         ByName());

// One argument sets the turntable delay, a second the key delay; the
// samplers count them: a direction or input is reported in the (delay + 1)-th
// cycle it is held.
struct DelayUseCase {
    const char* name;
    std::vector<std::string> args;
    int turntableCycle; // in which the 1P and 2P turntable keys go down
    int keyCycle;       // in which the 1P and 2P input 0 keys go down
};

const DelayUseCase kDelayUseCases[] = {
    {"None", {}, 1, 1},
    {"OneArgument", {"2"}, 3, 1},
    {"TwoArguments", {"3", "2"}, 4, 3},
    {"KeyDelayAlone", {"", "4"}, 1, 5},
    {"ThreeArgumentsIgnored", {"3", "2", "1"}, 1, 1},
    {"InvalidFirstKeepsSecond", {"3x", "2"}, 1, 3},
};

class DelayUse : public ConverterTest, public ::testing::WithParamInterface<DelayUseCase> {};

TEST_P(DelayUse, EachDelayCountsItsOwnInputs) {
    const DelayUseCase& c = GetParam();
    Scenario s;
    s.args = c.args;
    s.cycles = 6;
    s.timeline = {{1, Held({0}) + kHigh, Held({0}) + kLow}};
    const RunResult run = RunProgram(s);

    std::vector<KeyEvent> expected;
    // Within a cycle: 1P turntable, 1P keys, 2P turntable, 2P keys.
    for (int cycle = 1; cycle <= s.cycles; ++cycle) {
        if (cycle == c.turntableCycle) {
            expected.push_back({cycle, 'W', Press});
        }
        if (cycle == c.keyCycle) {
            expected.push_back({cycle, 'Z', Press});
        }
        if (cycle == c.turntableCycle) {
            expected.push_back({cycle, 'O', Press});
        }
        if (cycle == c.keyCycle) {
            expected.push_back({cycle, 'B', Press});
        }
    }
    expected.insert(
        expected.end(),
        {{kEnd, 'W', Release}, {kEnd, 'O', Release}, {kEnd, 'Z', Release}, {kEnd, 'B', Release}});
    EXPECT_TRUE(SameEvents(expected, run.events));
}

INSTANTIATE_TEST_SUITE_P(DelayArguments, DelayUse, ::testing::ValuesIn(kDelayUseCases), ByName());

} // namespace
