// spintap-any with a layout per player: 1P's and 2P's codes on the command
// line, a code split at its commas, 2P's layout learned on its own
// controller or taken from 1P's; each with the console bytes and the keys
// both players send, each from its own controller's sources.
#include "console_texts.h"
#include "controller_layout.h"
#include "fixture.h"
#include "layout_codes.h"
#include "learning_script.h"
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
using spintap::kAxisX;
using spintap::kAxisY;
using standin::CallKind;

std::string Texts(const std::vector<const char*>& utf8) {
    std::string text;
    for (const char* line : utf8) {
        text += ShiftJis(line);
    }
    return text;
}

// What one player's learning prints for a controller whose code is `code`,
// from its first line to its "Layout" line: each prompt with the field
// found, a pair's high source first and its low one after the prompt for
// the other way.
std::string PassOutput(spintap::PlayerSlot player, const std::string& code) {
    const bool second = player == spintap::kPlayer2;
    const std::vector<std::string> fields = Fields(code);
    std::string text =
        ShiftJis(second ? kLearnHeader2PText : kLearnHeaderText) + ShiftJis(kLearnLayoutText);
    for (int i = 0; i < 9; ++i) {
        const std::string& prompt =
            second && i >= 7 ? kLearnExtraButtons2PText[i - 7] : kLearnInputText[i];
        text += ShiftJis(prompt) + Ok(fields[static_cast<std::size_t>(i)]);
    }
    text += ShiftJis(second ? kLearnTurntable2PText : kLearnTurntableText);
    const std::string& turntable = fields.at(9);
    const std::size_t slash = turntable.find('/');
    if (slash == std::string::npos) {
        text += Ok(turntable);
    } else {
        text += Ok(turntable.substr(slash + 1)) +
                ShiftJis(second ? kLearnTurntableOtherWay2PText : kLearnTurntableOtherWayText) +
                Ok(turntable.substr(0, slash));
    }
    return text + (second ? "Layout 2P = " : "Layout = ") + code + "\n";
}

// The presses and turns that learn each code's controller, one press of each
// input in turn and then the turntable.
LearningScript OlderController() {
    LearningScript s(kNothing);
    for (const int button : {4, 7, 3, 8, 2, 5}) {
        s.Press(Buttons({button}));
    }
    s.Press(AxisAt(kAxisX, 0)).Press(Buttons({10})).Press(Buttons({9}));
    s.Turn(kAxisY, {65535, 32767}, 20);
    return s;
}

// Today's, its platter at rest on step 100 and turned up a quarter.
LearningScript TodaysController() {
    LearningScript s(AxisAt(kAxisX, 100 * kStep256));
    for (const int button : {1, 2, 3, 4, 5, 6, 7, 10, 9}) {
        s.Press(Buttons({button}));
    }
    s.Turn(kAxisX, Steps256(100, 1, 64), 2);
    return s;
}

LearningScript HatController() {
    LearningScript s(kNothing);
    for (const int button : {3, 6, 2, 7, 1, 4}) {
        s.Press(Buttons({button}));
    }
    s.Press(HatAt(27000)).Press(Buttons({9})).Press(Buttons({10}));
    s.Press(HatAt(18000)).Press(HatAt(0));
    return s;
}

// --- Two codes ------------------------------------------------------------------

// 1P holds button 4 and the Y axis at its high end; 2P holds buttons 1 and
// 4 and turns the X axis up; from cycle 10 on both let go, the X axis where
// it stopped. Read as the older layout, button 4 is key 1 and button 1
// nothing; as today's, button 1 is key 1, button 4 key 4 and X the platter.
const std::vector<Shows> kBothHold = {
    {1, Buttons({4}) + kHigh, Buttons({1, 4}) + AxisAt(kAxisX, 10000)},
    {2, Buttons({4}) + kHigh, Buttons({1, 4}) + AxisAt(kAxisX, 10600)},
    {10, kNothing, AxisAt(kAxisX, 10600)},
};

// What follows when both let go of kBothHold in cycle 10, 1P read as the
// older layout and 2P as today's: 2P's platter, which stays where it
// stopped, only at the end.
const std::vector<KeyEvent> kBothLetGo = {{10, 'W', Release},
                                          {10, 'Z', Release},
                                          {10, 'B', Release},
                                          {10, 'J', Release},
                                          {kEnd, 'P', Release}};

std::vector<KeyEvent> Then(std::vector<KeyEvent> first, const std::vector<KeyEvent>& after) {
    first.insert(first.end(), after.begin(), after.end());
    return first;
}

struct CodesCase {
    const char* name;
    std::vector<std::string> args;
    bool player2Assigned;
    std::vector<const char*> messages; // UTF-8, before the delay lines
    int turntableDelay;
    int keyDelay;
    std::vector<KeyEvent> expected;
};

const CodesCase kCodesCases[] = {
    // 1P on the older layout, 2P on today's.
    {"TwoCodes",
     {kOlderCode, kTodayCode},
     true,
     {kNoArgumentsText, kHowToDelayText, kUsageTurntableText, kUsageBothText},
     0,
     0,
     Then({{1, 'W', Press}, {1, 'Z', Press}, {1, 'B', Press}, {1, 'J', Press}, {2, 'P', Press}},
          kBothLetGo)},
    // The delays around and between the codes: the turntable's 5, the keys' 3.
    {"TwoCodesAmongDelays",
     {"5", kOlderCode, "3", kTodayCode},
     true,
     {},
     5,
     3,
     Then({{4, 'Z', Press}, {4, 'B', Press}, {4, 'J', Press}, {6, 'W', Press}, {7, 'P', Press}},
          kBothLetGo)},
    // One code: 2P reads its controller as 1P's layout says, button 4 its
    // key 1 and button 1 and the X axis nothing.
    {"OneCodeFor2PToo",
     {kOlderCode},
     true,
     {kNoArgumentsText, kHowToDelayText, kUsageTurntableText, kUsageBothText},
     0,
     0,
     {{1, 'W', Press},
      {1, 'Z', Press},
      {1, 'B', Press},
      {10, 'W', Release},
      {10, 'Z', Release},
      {10, 'B', Release}}},
    // A third argument with a comma is a delay argument: here the second,
    // which is not valid.
    {"ThirdCommaArgumentIsADelay",
     {"5", kOlderCode, kTodayCode, kHatCode},
     true,
     {kInvalidSecondText},
     5,
     0,
     Then({{1, 'Z', Press}, {1, 'B', Press}, {1, 'J', Press}, {6, 'W', Press}, {7, 'P', Press}},
          kBothLetGo)},
    // 2P's code not valid and no 2P controller: its line, and nothing more.
    {"Invalid2PCodeWithout2P",
     {kOlderCode, "4,7", "x"},
     false,
     {kLayoutCode2InvalidText, kInvalidOnlyText},
     0,
     0,
     {{1, 'W', Press}, {1, 'Z', Press}, {10, 'W', Release}, {10, 'Z', Release}}},
    // No 2P controller: 2P's valid code changes nothing 1P sends.
    {"TwoCodesWithout2P",
     {kOlderCode, kTodayCode, "2"},
     false,
     {},
     2,
     0,
     {{1, 'Z', Press}, {3, 'W', Press}, {10, 'W', Release}, {10, 'Z', Release}}},
};

class TwoCodes : public SpintapAnyTest, public ::testing::WithParamInterface<CodesCase> {};

TEST_P(TwoCodes, EachPlayerSendsFromItsOwnLayout) {
    const CodesCase& c = GetParam();
    Scenario s = Cycles(12, kBothHold, c.args);
    s.program = Program::SpintapAny;
    s.player2Assigned = c.player2Assigned;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(Texts(c.messages) + DelayLines(c.turntableDelay, c.keyDelay) +
                  AssignmentOutput(0, c.player2Assigned ? 1 : -1) + StartLines(),
              run.console);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ("", run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, TwoCodes, ::testing::ValuesIn(kCodesCases), ByName());

// --- A code split at its commas ----------------------------------------------------

// What a run prints, sends and calls.
struct Seen {
    std::string console;
    std::vector<KeyEvent> events;
    std::vector<std::string> calls;
};

Seen RunAndSee(const Scenario& s) {
    standin::Reset();
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    return Seen{run.console, run.events, CallTrace(0)};
}

// Split arguments against the same code quoted: byte for byte, event for
// event and call for call the same run.
struct SplitCase {
    const char* name;
    std::vector<std::string> split;
    std::vector<std::string> quoted;
};

const SplitCase kSplitCases[] = {
    {"AfterTwoDelays", Join({{"0", "3"}, Fields(kTodayCode)}), {"0", "3", kTodayCode}},
    {"Alone", Fields(kOlderCode), {kOlderCode}},
    {"AfterOneDelay", Join({{"5"}, Fields(kOlderCode)}), {"5", kOlderCode}},
    // Eleven arguments that could all be a code's fields: the last ten are.
    {"ElevenArguments", Join({{"4"}, Fields(kTodayCode)}), {"4", kTodayCode}},
    {"TwoCodesInTwentyArguments",
     Join({Fields(kOlderCode), Fields(kTodayCode)}),
     {kOlderCode, kTodayCode}},
    {"TwoCodesAfterTwoDelays",
     Join({{"5", "3"}, Fields(kOlderCode), Fields(kTodayCode)}),
     {"5", "3", kOlderCode, kTodayCode}},
};

class SplitCode : public SpintapAnyTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitCode, RunsAsTheCodeQuoted) {
    const SplitCase& c = GetParam();
    Scenario s = Cycles(12, kBothHold, c.quoted);
    s.program = Program::SpintapAny;
    const Seen quoted = RunAndSee(s);
    s.args = c.split;
    const Seen split = RunAndSee(s);
    EXPECT_EQ(quoted.console, split.console);
    EXPECT_TRUE(SameEvents(quoted.events, split.events));
    EXPECT_EQ(quoted.calls, split.calls);
    // The code is read, and nothing learned.
    EXPECT_EQ(std::string::npos, split.console.find(ShiftJis(kLearnLayoutText)));
    EXPECT_FALSE(split.events.empty());
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, SplitCode, ::testing::ValuesIn(kSplitCases), ByName());

// Nine fields are no code: the nine are delay arguments, so none counts,
// and the layout is learned; its next-time line has the code quoted.
TEST_F(SpintapAnyTest, NineSplitFieldsAreNoCode) {
    std::vector<std::string> nine = Fields(kOlderCode);
    nine.pop_back();
    Scenario s = Cycles(12, kBothHold, nine);
    s.program = Program::SpintapAny;
    s.player2Assigned = false;
    s.learning = OlderController().samples;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(DelayLines(0, 0) + AssignmentOutput(0, -1) +
                  PassOutput(spintap::kPlayer1, kOlderCode) + NextTimeLine("", kOlderCode) +
                  StartLines(),
              run.console);
    EXPECT_TRUE(SameEvents(
        {{1, 'W', Press}, {1, 'Z', Press}, {10, 'W', Release}, {10, 'Z', Release}}, run.events));
}

// --- Learning both ------------------------------------------------------------------

// How a controller shows after learning, for the player driving it: at
// rest, key 1 held, key 2 held, the turntable turned the way of W (2P: P),
// and once let go: a platter stays where it was turned to.
struct Drive {
    Reading rest;
    Reading key1;
    Reading key2;
    Reading high;
    Reading letGo;
};

// Both players at once: key 1, then the turntable with it, then key 2 in
// place of key 1, then nothing; each for three cycles.
std::vector<Shows> BothAtOnce(const Drive& one, const Drive& two) {
    return {{1, one.rest + one.key1, two.rest + two.key1},
            {4, one.rest + one.key1 + one.high, two.rest + two.key1 + two.high},
            {7, one.rest + one.key2 + one.high, two.rest + two.key2 + two.high},
            {10, one.letGo, two.letGo}};
}

// What BothAtOnce gives without delays when each turntable lets go at once,
// and when 1P's is a platter, held until the end.
const std::vector<KeyEvent> kBothHeldTurntables = {
    {1, 'Z', Press},    {1, 'B', Press},    {4, 'W', Press},    {4, 'P', Press},
    {7, 'Z', Release},  {7, 'S', Press},    {7, 'B', Release},  {7, 'H', Press},
    {10, 'W', Release}, {10, 'S', Release}, {10, 'P', Release}, {10, 'H', Release}};
const std::vector<KeyEvent> kPlatterFor1P = {
    {1, 'Z', Press},    {1, 'B', Press},    {4, 'W', Press},    {4, 'P', Press},
    {7, 'Z', Release},  {7, 'S', Press},    {7, 'B', Release},  {7, 'H', Press},
    {10, 'S', Release}, {10, 'P', Release}, {10, 'H', Release}, {kEnd, 'W', Release}};

const Drive kOlderDrive{kNothing, Buttons({4}), Buttons({7}), kHigh, kNothing};

const Drive kTodayDrive{AxisAt(kAxisX, 164 * kStep256), Buttons({1}), Buttons({2}),
                        AxisAt(kAxisX, 164 * kStep256 + 600), AxisAt(kAxisX, 164 * kStep256 + 600)};

const Drive kHatDrive{kNothing, Buttons({3}), Buttons({6}), HatAt(18000), kNothing};

struct BothCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Reading> learning;   // 1P's, where it is learned
    std::vector<Reading> learning2P; // 2P's, where it is learned
    bool learn2P;                    // the answer to the question, where it is asked
    int keyDelay;                    // from args; no turntable delay
    std::string console;             // after the assignment
    Drive drive1P;
    Drive drive2P;
    int cycles;
    std::vector<KeyEvent> expected;
    std::vector<std::string> again; // the command line the next-time line gives
};

const std::string kChoice = ShiftJis(kChoosePlayer2LayoutText);

std::vector<BothCase> BothCases() {
    return {
        // 2P takes 1P's layout by a press on the 1P controller.
        {"SameLayoutByAPressOn1P",
         {},
         OlderController().samples,
         {},
         false,
         0,
         PassOutput(spintap::kPlayer1, kOlderCode) + kChoice + ShiftJis(kPlayer2SameLayoutText) +
             NextTimeLine("", kOlderCode),
         kOlderDrive,
         kOlderDrive,
         12,
         kBothHeldTurntables,
         {kOlderCode}},
        // 1P today's controller with its platter, 2P the hat adapter, each
        // learned, then both played at once.
        {"EachLearnedOnItsOwnController",
         {},
         TodaysController().samples,
         HatController().samples,
         true,
         0,
         PassOutput(spintap::kPlayer1, kTodayCode) + kChoice +
             PassOutput(spintap::kPlayer2, kHatCode) + NextTimeLine("", kTodayCode, kHatCode),
         kTodayDrive,
         kHatDrive,
         12,
         kPlatterFor1P,
         {kTodayCode, kHatCode}},
        // The same the other way round, with delays the next-time line
        // keeps: 2P's platter lets go 100 cycles after its last motion.
        {"HatAdapterFor1PTodaysFor2P",
         {"0", "1"},
         HatController().samples,
         TodaysController().samples,
         true,
         1,
         PassOutput(spintap::kPlayer1, kHatCode) + kChoice +
             PassOutput(spintap::kPlayer2, kTodayCode) + NextTimeLine(" 0 1", kHatCode, kTodayCode),
         kHatDrive,
         kTodayDrive,
         110,
         {{2, 'Z', Press},
          {2, 'B', Press},
          {4, 'W', Press},
          {4, 'P', Press},
          {7, 'Z', Release},
          {7, 'B', Release},
          {8, 'S', Press},
          {8, 'H', Press},
          {10, 'W', Release},
          {10, 'S', Release},
          {10, 'H', Release},
          {105, 'P', Release}},
         {"0", "1", kHatCode, kTodayCode}},
        // 1P by its code, 2P's code not valid: 2P's learned at once, no
        // question asked.
        {"1PByCode2PLearned",
         {kTodayCode, "4,7,3"},
         {},
         HatController().samples,
         false,
         0,
         PassOutput(spintap::kPlayer2, kHatCode) + NextTimeLine("", kTodayCode, kHatCode),
         kTodayDrive,
         kHatDrive,
         12,
         kPlatterFor1P,
         {kTodayCode, kHatCode}},
        // Both codes not valid: both learned, 1P's first, no question asked.
        {"BothCodesInvalid",
         {"4,7", "x,y"},
         TodaysController().samples,
         OlderController().samples,
         false,
         0,
         PassOutput(spintap::kPlayer1, kTodayCode) + PassOutput(spintap::kPlayer2, kOlderCode) +
             NextTimeLine("", kTodayCode, kOlderCode),
         kTodayDrive,
         kOlderDrive,
         12,
         kPlatterFor1P,
         {kTodayCode, kOlderCode}},
        // 1P's code not valid, 2P's valid: 1P learned, 2P's code used, and
        // kept on the next-time line.
        {"1PLearned2PByCode",
         {",", kHatCode},
         OlderController().samples,
         {},
         false,
         0,
         PassOutput(spintap::kPlayer1, kOlderCode) + NextTimeLine("", kOlderCode, kHatCode),
         kOlderDrive,
         kHatDrive,
         12,
         kBothHeldTurntables,
         {kOlderCode, kHatCode}},
        // /learn:2p: 2P's layout learned on its controller right after 1P's,
        // with no question; the next-time line without the option.
        {"LearnOption1PLearned",
         {"/learn:2p"},
         TodaysController().samples,
         HatController().samples,
         false,
         0,
         PassOutput(spintap::kPlayer1, kTodayCode) + PassOutput(spintap::kPlayer2, kHatCode) +
             NextTimeLine("", kTodayCode, kHatCode),
         kTodayDrive,
         kHatDrive,
         12,
         kPlatterFor1P,
         {kTodayCode, kHatCode}},
        // The same after 1P's code.
        {"LearnOption1PByCode",
         {kOlderCode, "/Learn:2P"},
         {},
         TodaysController().samples,
         false,
         0,
         PassOutput(spintap::kPlayer2, kTodayCode) + NextTimeLine("", kOlderCode, kTodayCode),
         kOlderDrive,
         kTodayDrive,
         12,
         {{1, 'Z', Press},
          {1, 'B', Press},
          {4, 'W', Press},
          {4, 'P', Press},
          {7, 'Z', Release},
          {7, 'S', Press},
          {7, 'B', Release},
          {7, 'H', Press},
          {10, 'W', Release},
          {10, 'S', Release},
          {10, 'H', Release},
          {kEnd, 'P', Release}},
         {kOlderCode, kTodayCode}},
    };
}

// The lines before the delay lines for the arguments of these cases.
std::string Before(const std::vector<std::string>& args) {
    std::string text;
    int codes = 0;
    int others = 0;
    for (const std::string& a : args) {
        if (a.find(',') == std::string::npos) {
            others += a[0] == '/' ? 0 : 1; // an option is no argument
        } else {
            const bool first = codes++ == 0;
            if (a != kTodayCode && a != kOlderCode && a != kHatCode) {
                text += ShiftJis(first ? kLayoutCodeInvalidText : kLayoutCode2InvalidText);
            }
        }
    }
    return others == 0 ? text + UsageLines() : text;
}

class LearnedBoth : public SpintapAnyTest, public ::testing::WithParamInterface<BothCase> {};

TEST_P(LearnedBoth, GiveTheirCodesThenTheirKeys) {
    const BothCase& c = GetParam();
    Scenario s = Cycles(c.cycles, BothAtOnce(c.drive1P, c.drive2P), c.args);
    s.program = Program::SpintapAny;
    s.learning = c.learning;
    s.learning2P = c.learning2P;
    s.learn2P = c.learn2P;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(Before(c.args) + DelayLines(0, c.keyDelay) + AssignmentOutput(0, 1) + c.console +
                  StartLines(),
              run.console);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ("", run.loopConsole);

    // Started again as the next-time line says: nothing learned, the same
    // keys.
    standin::Reset();
    s.args = c.again;
    s.learning = {};
    s.learning2P = {};
    const RunResult again = RunProgram(s);
    EXPECT_EQ(Before(c.again) + DelayLines(0, c.keyDelay) + AssignmentOutput(0, 1) + StartLines(),
              again.console);
    EXPECT_TRUE(SameEvents(c.expected, again.events));
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, LearnedBoth, ::testing::ValuesIn(BothCases()), ByName());

// The calls of one stretch of the console, from the call that printed
// `from` to the one that printed `to`.
std::vector<std::string> CallsBetween(const std::string& console, const std::string& from,
                                      const std::string& to) {
    const std::size_t fromAt = console.find(from);
    const std::size_t toAt = console.find(to, fromAt);
    EXPECT_NE(std::string::npos, fromAt);
    EXPECT_NE(std::string::npos, toAt);
    const std::vector<standin::Call>& calls = standin::Calls();
    std::size_t first = calls.size();
    std::size_t last = calls.size();
    std::size_t printed = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != CallKind::Print) {
            continue;
        }
        printed += calls[i].argument;
        if (first == calls.size() && printed > fromAt) {
            first = i + 1;
        }
        if (printed > toAt) {
            last = i;
            break;
        }
    }
    return CallTrace(first, last);
}

// The question samples both controllers, a press on either counting once
// it is let go; 2P's learning then samples only the 2P controller, every
// 3 ms, passing over a failed sample, and nothing is sent before the
// conversion.
TEST_F(SpintapAnyTest, Player2LearningSamplesOnly2PEvery3Ms) {
    Scenario s = Cycles(2, {});
    s.program = Program::SpintapAny;
    s.player1Id = 3;
    s.player2Id = 5;
    s.learning = OlderController().samples;
    LearningScript hat = HatController();
    hat.samples[20] = kFails; // a failed sample in key 2's press, passed over
    s.learning2P = hat.samples;
    s.learn2P = true;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(3, 5) +
                  PassOutput(spintap::kPlayer1, kOlderCode) + kChoice +
                  PassOutput(spintap::kPlayer2, kHatCode) + NextTimeLine("", kOlderCode, kHatCode) +
                  StartLines(),
              run.console);

    // Both controllers in turn until 2P's press shows in its third sample
    // (as the support answers), then 2P alone until the press has read
    // released in 10 samples in a row.
    std::vector<std::string> question;
    for (int round = 0; round < 3; ++round) {
        question.insert(question.end(), {"joyGetPosEx(3)", "joyGetPosEx(5)", "Sleep(3)"});
    }
    for (int sample = 0; sample < 5 + 10; ++sample) {
        question.insert(question.end(), {"joyGetPosEx(5)", "Sleep(3)"});
    }
    EXPECT_EQ(question, CallsBetween(run.console, kChoice, ShiftJis(kLearnHeader2PText)));

    const std::vector<std::string> learning =
        CallsBetween(run.console, ShiftJis(kLearnHeader2PText), "Layout 2P = ");
    std::size_t learned = 0;
    for (std::size_t i = 0; i < learning.size(); ++i) {
        if (learning[i] == "printf") {
            continue;
        }
        ASSERT_EQ("joyGetPosEx(5)", learning[i]) << "call " << i << " of 2P's learning";
        ASSERT_LT(i + 1, learning.size());
        EXPECT_EQ("Sleep(3)", learning[i + 1]) << "call " << i + 1 << " of 2P's learning";
        ++i;
        ++learned;
    }
    EXPECT_GT(learned, hat.samples.size() / 2);
    EXPECT_EQ(FindCall(CallKind::Sleep, 3000, 0) + 1, FindCall(CallKind::KbHit, 0));
    EXPECT_LT(FindCall(CallKind::Sleep, 3000, 0), FindCall(CallKind::SendInput, 0));
}

// A button held on the 2P controller all through the question does not
// answer it: only a press after a release does, here 1P's.
TEST_F(SpintapAnyTest, ButtonHeldAtTheQuestionDoesNotAnswerIt) {
    Scenario s = Cycles(12, BothAtOnce(kOlderDrive, kOlderDrive));
    s.program = Program::SpintapAny;
    s.learning = OlderController().samples;
    s.learning2P = {Buttons({1})};
    const RunResult run = RunProgram(s);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  PassOutput(spintap::kPlayer1, kOlderCode) + kChoice +
                  ShiftJis(kPlayer2SameLayoutText) + NextTimeLine("", kOlderCode) + StartLines(),
              run.console);
    EXPECT_TRUE(SameEvents(kBothHeldTurntables, run.events));
}

} // namespace
