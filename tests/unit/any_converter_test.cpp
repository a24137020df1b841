// spintap-any given a valid layout code: the code anywhere among the
// arguments, in either case, gives what spintap (or spintap-analog) gives
// for the other arguments, byte for byte, event for event and call for call;
// and each kind of source and of turntable, read through the whole program.
#include "console_texts.h"
#include "controller_layout.h"
#include "fixture.h"
#include "layout_codes.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using spintap::kAxisR;
using spintap::kAxisX;
using spintap::kAxisY;
using spintap::kAxisZ;

// A run of each layout's program with keys, both turntable directions, a
// failed sample and the final release, on both players.
Scenario OlderRun(const std::vector<std::string>& args) {
    return Cycles(
        5,
        {{1, Held({0}) + kHigh, Held({1}) + kLow}, {3, kFails, Held({8, 6})}, {4, kLow, kNothing}},
        args);
}

Scenario TodayRun(const std::vector<std::string>& args) {
    Scenario s =
        Cycles(6,
               {{1, Buttons({1}) + AxisAt(kAxisX, 10000), Buttons({2}) + AxisAt(kAxisX, 0)},
                {2, AxisAt(kAxisX, 10600), Buttons({9}) + AxisAt(kAxisX, 64000)},
                {4, kFails, AxisAt(kAxisX, 64000)},
                {5, AxisAt(kAxisX, 9000), Buttons({10})}},
               args);
    s.program = Program::SpintapAnalog;
    return s;
}

struct Comparison {
    std::string console;
    std::vector<KeyEvent> events;
    std::vector<std::string> calls;
};

Comparison Run(const Scenario& s) {
    standin::Reset();
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    return Comparison{run.console, run.events, CallTrace(0)};
}

// spintap-any with these arguments against the program of the layout with
// the others.
void ExpectTheSame(const Scenario& program, const std::vector<std::string>& anyArgs) {
    const Comparison expected = Run(program);
    Scenario any = program;
    any.program = Program::SpintapAny;
    any.args = anyArgs;
    const Comparison actual = Run(any);
    EXPECT_EQ(expected.console, actual.console);
    EXPECT_TRUE(SameEvents(expected.events, actual.events));
    EXPECT_EQ(expected.calls, actual.calls);
}

// The code before, between and after the delay arguments, in lower and in
// upper case, with every kind of argument list spintap reads.
TEST_F(SpintapAnyTest, CodeAnywhereGivesWhatTheProgramGivesForTheRest) {
    const std::vector<std::vector<std::string>> argumentLists = {
        {}, {"5"}, {"007"}, {"5", "3"}, {"x", "2"}, {"", "4"}, {"3", "1 "}, {"1", "2", "3"}};
    for (const std::vector<std::string>& args : argumentLists) {
        for (std::size_t at = 0; at <= args.size(); ++at) {
            for (const bool upper : {false, true}) {
                for (const bool today : {false, true}) {
                    const std::string& lower = today ? kTodayCode : kOlderCode;
                    const std::string code = upper ? Upper(lower) : lower;
                    std::vector<std::string> anyArgs = args;
                    anyArgs.insert(anyArgs.begin() + static_cast<long>(at), code);
                    std::string line;
                    for (const std::string& a : anyArgs) {
                        line += " \"" + a + "\"";
                    }
                    SCOPED_TRACE("spintap-any" + line);
                    ExpectTheSame(today ? TodayRun(args) : OlderRun(args), anyArgs);
                }
            }
        }
    }
}

// Only the first two arguments with a comma are codes, 1P's and 2P's (here
// the same); the others, commas or not, are read as spintap reads its
// arguments.
struct BesideCase {
    const char* name;
    std::vector<std::string> anyArgs;
    std::vector<std::string> spintapArgs;
};

const BesideCase kBesideCases[] = {
    {"ThirdCodeIsADelayArgument", {kOlderCode, kOlderCode, kTodayCode}, {kTodayCode}},
    {"CodesBetweenADelayAndACode", {"5", kOlderCode, kOlderCode, "1,2"}, {"5", "1,2"}},
    {"InvalidCodeAfterTheCodes", {kOlderCode, kOlderCode, "4,7"}, {"4,7"}},
    {"ThreeArgumentsBesideTheCode", {"1", "2", kOlderCode, "3"}, {"1", "2", "3"}},
    {"FourArgumentsBesideTheCode", {"1", "2", "3", "4", kOlderCode}, {"1", "2", "3", "4"}},
    {"EmptyArgumentBesideTheCode", {"", kOlderCode}, {""}},
};

class BesideTheCode : public SpintapAnyTest, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(BesideTheCode, ReadAsSpintapReadsThem) {
    ExpectTheSame(OlderRun(GetParam().spintapArgs), GetParam().anyArgs);
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, BesideTheCode, ::testing::ValuesIn(kBesideCases), ByName());

// Each kind of key source, held by both players for one cycle: the inputs
// whose source reads pressed, by input index.
struct SourceCase {
    const char* name;
    const char* code;
    Reading held;
    std::vector<int> inputs; // in increasing order
};

const char* const kHatKeys = "hu,hr,hd,hl,0,0,0,0,0,0";
const char* const kAxisKeys = "x-,x+,y-,y+,z-,z+,r-,r+,u-,0";
const char* const kOtherAxisKeys = "u+,v-,v+,0,0,0,0,0,0,0";
const char* const kButtonKeys = "32,1,016,0,0,0,0,0,0,0";

const SourceCase kSourceCases[] = {
    // The hat: a diagonal holds two directions, both ends of each range
    // count, and centred or past 35999 is none of them.
    {"HatUp", kHatKeys, HatAt(0), {0}},
    {"HatUpRight", kHatKeys, HatAt(4500), {0, 1}},
    {"HatJustPastUpRight", kHatKeys, HatAt(4501), {1}},
    {"HatRight", kHatKeys, HatAt(9000), {1}},
    {"HatDownRight", kHatKeys, HatAt(13500), {1, 2}},
    {"HatDown", kHatKeys, HatAt(18000), {2}},
    {"HatDownLeft", kHatKeys, HatAt(22500), {2, 3}},
    {"HatLeft", kHatKeys, HatAt(27000), {3}},
    {"HatJustBeforeUpLeft", kHatKeys, HatAt(31499), {3}},
    {"HatUpLeft", kHatKeys, HatAt(31500), {0, 3}},
    {"HatJustBeforeUp", kHatKeys, HatAt(35999), {0}},
    {"HatPastTheCircle", kHatKeys, HatAt(36000), {}},
    {"HatCentred", kHatKeys, HatAt(65535), {}},
    // An axis at exactly either end; one unit off is nothing.
    {"XAt0", kAxisKeys, AxisAt(kAxisX, 0), {0}},
    {"XAt65535", kAxisKeys, AxisAt(kAxisX, 65535), {1}},
    {"XAt1", kAxisKeys, AxisAt(kAxisX, 1), {}},
    {"XAt65534", kAxisKeys, AxisAt(kAxisX, 65534), {}},
    {"YAt0", kAxisKeys, AxisAt(kAxisY, 0), {2}},
    {"YAt65535", kAxisKeys, AxisAt(kAxisY, 65535), {3}},
    {"ZAt0", kAxisKeys, AxisAt(kAxisZ, 0), {4}},
    {"ZAt65535", kAxisKeys, AxisAt(kAxisZ, 65535), {5}},
    {"RAt0", kAxisKeys, AxisAt(kAxisR, 0), {6}},
    {"RAt65535", kAxisKeys, AxisAt(kAxisR, 65535), {7}},
    {"UAt0", kAxisKeys, AxisAt(spintap::kAxisU, 0), {8}},
    {"UAt65535", kOtherAxisKeys, AxisAt(spintap::kAxisU, 65535), {0}},
    {"VAt0", kOtherAxisKeys, AxisAt(spintap::kAxisV, 0), {1}},
    {"VAt65535", kOtherAxisKeys, AxisAt(spintap::kAxisV, 65535), {2}},
    {"AllAxesAt0",
     kAxisKeys,
     AxisAt(kAxisX, 0) + AxisAt(kAxisY, 0) + AxisAt(kAxisZ, 0) + AxisAt(kAxisR, 0) +
         AxisAt(spintap::kAxisU, 0),
     {0, 2, 4, 6, 8}},
    // Buttons by their number, leading zeros read.
    {"Button32", kButtonKeys, Buttons({32}), {0}},
    {"Buttons1And16", kButtonKeys, Buttons({1, 16}), {1, 2}},
    {"OtherButtons", kButtonKeys, Buttons({2, 15, 17, 31}), {}},
};

const int kKeys1P[] = {'Z', 'S', 'X', 'D', 'C', 'F', 'V', VK_RETURN, VK_BACK};
const int kKeys2P[] = {'B', 'H', 'N', 'J', 'M', 'K', VK_OEM_COMMA, VK_TAB, VK_ESCAPE};

class EachSource : public SpintapAnyTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(EachSource, PressesTheKeysOfTheInputsItIsTheSourceOf) {
    const SourceCase& c = GetParam();
    Scenario s = Cycles(3, {{1, c.held, c.held}, {2, kNothing, kNothing}}, {c.code});
    s.program = Program::SpintapAny;
    const RunResult run = RunProgram(s);
    std::vector<KeyEvent> expected;
    for (const int* keys : {kKeys1P, kKeys2P}) {
        for (const int input : c.inputs) {
            expected.push_back({1, keys[input], Press});
        }
    }
    for (const int* keys : {kKeys1P, kKeys2P}) {
        for (const int input : c.inputs) {
            expected.push_back({2, keys[input], Release});
        }
    }
    EXPECT_TRUE(SameEvents(expected, run.events));
    EXPECT_EQ("", run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, EachSource, ::testing::ValuesIn(kSourceCases), ByName());

// Each kind of turntable through the whole program, both players.
struct TurntableCase {
    const char* name;
    std::vector<std::string> args; // the code among them
    int cycles;
    std::vector<Shows> timeline;
    std::vector<KeyEvent> expected;
    std::string loopConsole = "";
};

const std::string kKeysOnButtons = "1,2,3,4,5,6,7,10,9,";

Reading Z(DWORD value) {
    return AxisAt(kAxisZ, value);
}
Reading R(DWORD value) {
    return AxisAt(kAxisR, value);
}

const TurntableCase kTurntableCases[] = {
    // An axis at its ends: 0 low, 65535 high, one unit off idle.
    {"ZAxisEnds",
     {kKeysOnButtons + "z"},
     6,
     {{1, Z(0), Z(65535)}, {2, Z(1), Z(65535)}, {3, Z(65535), Z(0)}, {4, Z(65534), Z(32767)}},
     {{1, 'Q', Press},
      {1, 'P', Press},
      {2, 'Q', Release},
      {3, 'W', Press},
      {3, 'P', Release},
      {3, 'O', Press},
      {4, 'W', Release},
      {4, 'O', Release}}},
    {"ZAxisEndsReversed",
     {kKeysOnButtons + "-Z"},
     4,
     {{1, Z(0), Z(65535)}, {2, Z(65535), kNothing}},
     {{1, 'W', Press},
      {1, 'O', Press},
      {2, 'W', Release},
      {2, 'Q', Press},
      {2, 'O', Release},
      {kEnd, 'Q', Release}}},
    // The X axis at its ends is the turntable, not a key.
    {"XAxisEndsWithKeysOnButtons",
     {"1,2,3,4,5,6,7,9,10,x"},
     3,
     {{1, AxisAt(kAxisX, 0) + Buttons({9}), kNothing}, {2, AxisAt(kAxisX, 65535), kNothing}},
     {{1, 'Q', Press},
      {1, VK_RETURN, Press},
      {2, 'Q', Release},
      {2, 'W', Press},
      {2, VK_RETURN, Release},
      {kEnd, 'W', Release}}},
    // The turntable delay counts every kind.
    {"AxisEndsWithTheTurntableDelay",
     {"2", kKeysOnButtons + "z"},
     6,
     {{1, Z(65535), kNothing}, {5, kNothing, kNothing}},
     {{3, 'W', Press}, {5, 'W', Release}}},
    // A platter on the R axis: motion up is high, reversed low; the hold
    // runs out 100 samples after the last motion.
    {"PlatterOnR",
     {kKeysOnButtons + "r~"},
     110,
     {{1, R(20000), R(40000)}, {2, R(20600), R(39400)}},
     {{2, 'W', Press}, {2, 'O', Press}, {103, 'W', Release}, {103, 'O', Release}}},
    {"PlatterOnRReversed",
     {kKeysOnButtons + "-r~", "0", "0"},
     110,
     {{1, R(20000), R(40000)}, {2, R(20600), R(39400)}},
     {{2, 'Q', Press}, {2, 'P', Press}, {103, 'Q', Release}, {103, 'P', Release}}},
    // Reversed, up across the wrap (steps 254, 255, 0 of a 256-step axis)
    // is low all the same.
    {"PlatterReversedAcrossTheWrap",
     {kKeysOnButtons + "-r~"},
     5,
     {{1, R(254 * 257), kNothing}, {2, R(65535), kNothing}, {3, R(0), kNothing}},
     {{3, 'Q', Press}, {kEnd, 'Q', Release}}},
    {"PlatterWithTheTurntableDelay",
     {kKeysOnButtons + "r~", "3"},
     110,
     {{1, R(20000), kNothing}, {2, R(20600), kNothing}},
     {{5, 'W', Press}, {103, 'W', Release}}},
    // Two buttons: the first held is low, the second high, both or neither
    // idle; reversed the other way round.
    {"PairOfButtons",
     {kKeysOnButtons + "13/14"},
     6,
     {{1, Buttons({13}), Buttons({14})},
      {2, Buttons({13, 14}), Buttons({14})},
      {3, Buttons({14}), Buttons({13})},
      {4, kNothing, Buttons({13, 14})}},
     {{1, 'Q', Press},
      {1, 'P', Press},
      {2, 'Q', Release},
      {3, 'W', Press},
      {3, 'P', Release},
      {3, 'O', Press},
      {4, 'W', Release},
      {4, 'O', Release}}},
    {"PairOfButtonsReversed",
     {kKeysOnButtons + "-13/14"},
     3,
     {{1, Buttons({13}), Buttons({14})}, {2, Buttons({14}), kNothing}},
     {{1, 'W', Press},
      {1, 'O', Press},
      {2, 'W', Release},
      {2, 'Q', Press},
      {2, 'O', Release},
      {kEnd, 'Q', Release}}},
    {"PairWithTheTurntableDelay",
     {"2", "0", kKeysOnButtons + "13/14"},
     8,
     {{1, Buttons({14}), kNothing}, {4, Buttons({13}), kNothing}, {7, kNothing, kNothing}},
     {{3, 'W', Press}, {4, 'W', Release}, {6, 'Q', Press}, {7, 'Q', Release}}},
    // The hat's left and right: a diagonal with one of them is that one.
    {"PairOnTheHat",
     {kKeysOnButtons + "hl/hr"},
     5,
     {{1, HatAt(27000), HatAt(4500)}, {2, HatAt(22500), HatAt(0)}, {3, HatAt(9000), kNothing}},
     {{1, 'Q', Press},
      {1, 'P', Press},
      {2, 'P', Release},
      {3, 'Q', Release},
      {3, 'W', Press},
      {kEnd, 'W', Release}}},
    // A failed sample lets go of a pair's direction as of any other.
    {"PairAndAFailedSample",
     {kKeysOnButtons + "13/14"},
     4,
     {{1, Buttons({14}), kNothing}, {2, kFails, kNothing}, {3, Buttons({14}), kNothing}},
     {{1, 'W', Press}, {2, 'W', Release}, {3, 'W', Press}, {kEnd, 'W', Release}},
     "Error\nError\n"},
    // No turntable: no axis, button or hat moves one.
    {"NoTurntable",
     {kKeysOnButtons + "0"},
     4,
     {{1, kLow, kHigh},
      {2, AxisAt(kAxisX, 0) + Buttons({13}), AxisAt(kAxisX, 65535) + Buttons({14})},
      {3, HatAt(27000) + Buttons({1}), HatAt(9000)}},
     {{3, 'Z', Press}, {kEnd, 'Z', Release}}},
};

class EachTurntable : public SpintapAnyTest, public ::testing::WithParamInterface<TurntableCase> {};

TEST_P(EachTurntable, SendsItsKeys) {
    const TurntableCase& c = GetParam();
    Scenario s = Cycles(c.cycles, c.timeline, c.args);
    s.program = Program::SpintapAny;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ(c.loopConsole, run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, EachTurntable, ::testing::ValuesIn(kTurntableCases), ByName());

} // namespace
