// spintap-any learning the layout of the 1P controller from one press of
// each input and a turn of the turntable: the code it finds for each kind of
// controller, the console from the first prompt to the next-time line, and
// then the keys that controller sends, for both players, also when started
// again with the code it printed. Also how learning samples, what it passes
// over, how a turn is judged, and the console key and Ctrl+C while learning.
#include "console_texts.h"
#include "controller_layout.h"
#include "fixture.h"
#include "layout_code.h"
#include "learning_script.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using spintap::kAxisX;
using spintap::kAxisY;
using spintap::kAxisZ;
using standin::CallKind;

// A press of each of these, in order.
LearningScript& PressEach(LearningScript& script, const std::vector<Reading>& presses) {
    for (const Reading& press : presses) {
        script.Press(press);
    }
    return script;
}

std::vector<Reading> ButtonsInTurn(std::initializer_list<int> numbers) {
    std::vector<Reading> presses;
    for (const int n : numbers) {
        presses.push_back(Buttons({n}));
    }
    return presses;
}

// The keys of the older controllers: buttons 4, 7, 3, 8, 2, 5, the X axis at
// 0, buttons 10 and 9.
std::vector<Reading> OlderKeys() {
    std::vector<Reading> keys = ButtonsInTurn({4, 7, 3, 8, 2, 5});
    keys.push_back(AxisAt(kAxisX, 0));
    keys.push_back(Buttons({10}));
    keys.push_back(Buttons({9}));
    return keys;
}

// The keys of today's controllers: buttons 1 to 7, 10 and 9.
std::vector<Reading> TodaysKeys() {
    return ButtonsInTurn({1, 2, 3, 4, 5, 6, 7, 10, 9});
}

std::vector<std::string> Fields(const std::string& code) {
    std::vector<std::string> fields(1);
    for (const char c : code) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string Ok(const std::string& field) {
    return " OK! (" + field + ")\n";
}

// What learning prints for a controller whose code is `code`: each prompt
// with the field found, a pair's high source first and then its low one
// after the prompt for the other way; `turns` holds what comes between the
// turntable's prompt and its last field: the line of each unclear turn, or a
// pair's high source and the other way's prompt where that way is left out.
// Then the layout; the question whether 2P's layout is learned too, which a
// press on 1P answers (the scenario's default), and its answer; the
// next-time line with the delays, and the empty line.
std::string LearningOutput(const std::string& code, const std::string& delays = "",
                           const std::string& turns = "") {
    const std::vector<std::string> fields = Fields(code);
    std::string text = ShiftJis(kLearnLayoutText);
    for (int i = 0; i < 9; ++i) {
        text += ShiftJis(kLearnInputText[i]) + Ok(fields[static_cast<std::size_t>(i)]);
    }
    text += ShiftJis(kLearnTurntableText) + turns;
    const std::string& turntable = fields.at(9);
    const std::size_t slash = turntable.find('/');
    if (slash == std::string::npos) {
        text += Ok(turntable);
    } else {
        text += Ok(turntable.substr(slash + 1)) + ShiftJis(kLearnTurntableOtherWayText) +
                Ok(turntable.substr(0, slash));
    }
    return text + "Layout = " + code + "\n" + ShiftJis(kChoosePlayer2LayoutText) +
           ShiftJis(kPlayer2SameLayoutText) + NextTimeLine(delays, code);
}

// --- Controllers, each learned and then driven --------------------------------

// After learning, how the controller shows, for either player: at rest, key
// 1 held, key 2 held, the turntable turned the way of W and of Q, and an
// input it has but that is none of the layout's.
struct Drive {
    Reading rest;
    Reading key1;
    Reading key2;
    Reading high; // for a platter: where it is turned to from the rest
    Reading low;  // for a platter: back at the rest
    Reading unused;
};

// 1P holds key 1, turns the W way, then the Q way letting key 1 go; 2P holds
// key 2 meanwhile; then both show the unused input.
std::vector<Shows> Timeline(const Drive& d) {
    return {{1, d.rest + d.key1, d.rest},
            {2, d.rest + d.key1 + d.high, d.rest},
            {3, d.rest + d.low, d.rest + d.key2},
            {4, d.rest + d.unused, d.rest + d.unused}};
}

const std::vector<KeyEvent> kThroughCycle3 = {{1, 'Z', Press}, {2, 'W', Press},   {3, 'W', Release},
                                              {3, 'Q', Press}, {3, 'Z', Release}, {3, 'H', Press}};

std::vector<KeyEvent> Then(std::vector<KeyEvent> events, const std::vector<KeyEvent>& more) {
    events.insert(events.end(), more.begin(), more.end());
    return events;
}

// A turntable read at its ends or on two sources lets go at once; a platter
// 100 samples after its last motion.
const std::vector<KeyEvent> kHeldTurntable =
    Then(kThroughCycle3, {{4, 'Q', Release}, {4, 'H', Release}});
const std::vector<KeyEvent> kPlatter =
    Then(kThroughCycle3, {{4, 'H', Release}, {104, 'Q', Release}});
const std::vector<KeyEvent> kNoTurntableEvents = {
    {1, 'Z', Press}, {3, 'Z', Release}, {3, 'H', Press}, {4, 'H', Release}};

struct ControllerCase {
    const char* name;
    std::vector<Reading> learning;
    const char* code; // as the "Layout = " line prints it
    Drive drive;
    int cycles;
    std::vector<KeyEvent> expected;
    std::string turns = ""; // as LearningOutput takes it
};

Reading X(DWORD value) {
    return AxisAt(kAxisX, value);
}
Reading Y(DWORD value) {
    return AxisAt(kAxisY, value);
}

// A controller whose axes but Z are missing, which its driver reports as 0.
Reading OnlyZ(DWORD z) {
    Reading c = kNothing;
    c.x = c.y = c.r = c.u = c.v = 0;
    c.z = z;
    return c;
}

std::vector<ControllerCase> ControllerCases() {
    std::vector<ControllerCase> cases;
    {
        // The older controller through the adapter of the first programs:
        // the turntable's W way is the Y axis at 65535.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"OlderLayout", s.samples, "4,7,3,8,2,5,x-,10,9,y",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kHeldTurntable});
    }
    {
        // Today's: a 256-step platter on X, a quarter turn up from step 100.
        LearningScript s(X(100 * kStep256));
        PressEach(s, TodaysKeys()).Turn(kAxisX, Steps256(100, 1, 64), 2);
        const Reading rest = X(164 * kStep256);
        cases.push_back(
            {"TodaysLayout", s.samples, "1,2,3,4,5,6,7,10,9,x~",
             Drive{rest, Buttons({1}), Buttons({2}), X(164 * kStep256 + 600), rest, Buttons({8})},
             110, kPlatter});
    }
    {
        // An adapter that reports the D-pad as the hat and numbers the
        // buttons its own way: key 7 the hat's left, the turntable its down
        // (W) and up (Q).
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({3, 6, 2, 7, 1, 4}))
            .Press(HatAt(27000))
            .Press(Buttons({9}))
            .Press(Buttons({10}))
            .Press(HatAt(18000))
            .Press(HatAt(0));
        cases.push_back(
            {"HatDPadAdapter", s.samples, "3,6,2,7,1,4,hl,9,10,hu/hd",
             Drive{kNothing, Buttons({3}), Buttons({6}), HatAt(18000), HatAt(0), Buttons({5})}, 5,
             kHeldTurntable});
    }
    {
        // A firmware's digital turntable on buttons 14 (W) and 13 (Q).
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys()).Press(Buttons({14})).Press(Buttons({13}));
        cases.push_back({"TwoButtonTurntable", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         Drive{kNothing, Buttons({1}), Buttons({2}), Buttons({14}), Buttons({13}),
                               Buttons({8})},
                         5, kHeldTurntable});
    }
    {
        // The turntable on the X axis's ends, W at 0; the extra buttons on 9
        // and 10.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6, 7, 9, 10})).Turn(kAxisX, {0, 32767}, 20);
        cases.push_back({"XAxisEndsTurntable", s.samples, "1,2,3,4,5,6,7,9,10,-x",
                         Drive{kNothing, Buttons({1}), Buttons({2}), X(0), X(65535), Y(0)}, 5,
                         kHeldTurntable});
    }
    {
        // A platter on Z that the player turns down for W, from step 10
        // through 0 round to step 226; the other axes read 0.
        LearningScript s(OnlyZ(10 * kStep256));
        PressEach(s, TodaysKeys()).Turn(kAxisZ, Steps256(10, -1, 40), 2);
        const Reading rest = OnlyZ(226 * kStep256);
        cases.push_back({"PlatterOnZTurnedDown", s.samples, "1,2,3,4,5,6,7,10,9,-z~",
                         Drive{rest, Buttons({1}), Buttons({2}), OnlyZ(226 * kStep256 - 600), rest,
                               Buttons({8})},
                         110, kPlatter});
    }
    {
        // No button for Backspace: key 1 pressed again leaves it out.
        LearningScript s(X(200 * kStep256));
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6, 7, 10, 1}))
            .Turn(kAxisX, Steps256(200, 1, 40), 2);
        const Reading rest = X(240 * kStep256);
        cases.push_back(
            {"MissingExtraButton", s.samples, "1,2,3,4,5,6,7,10,0,x~",
             Drive{rest, Buttons({1}), Buttons({2}), X(240 * kStep256 + 600), rest, Buttons({9})},
             110, kPlatter});
    }
    {
        // Learning has no time limit: about 30 s before each press and
        // before the turn.
        LearningScript s(kNothing);
        for (const Reading& key : OlderKeys()) {
            s.Still(10000).Press(key);
        }
        s.Still(10000).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"PlayerTakingTheirTime", s.samples, "4,7,3,8,2,5,x-,10,9,y",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kHeldTurntable});
    }
    {
        // No turntable: key 1 pressed at its prompt.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Press(Buttons({4}));
        cases.push_back({"NoTurntable", s.samples, "4,7,3,8,2,5,x-,10,9,0",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kNoTurntableEvents});
    }
    {
        // A button for the W way, then key 1 at the prompt for the other
        // way: no turntable, and button 14 sends nothing.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Press(Buttons({14})).Press(Buttons({4}));
        cases.push_back({"PairsOtherWayLeftOut", s.samples, "4,7,3,8,2,5,x-,10,9,0",
                         Drive{kNothing, Buttons({4}), Buttons({7}), Buttons({14}), Buttons({13}),
                               Buttons({1})},
                         5, kNoTurntableEvents, Ok("14") + ShiftJis(kLearnTurntableOtherWayText)});
    }
    {
        // Key 7's axis pressed at the turntable's prompt is passed over: an
        // axis a key reads is no turntable.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Press(X(0)).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"KeyAxisAtTheTurntablePromptPassedOver", s.samples,
                         "4,7,3,8,2,5,x-,10,9,y",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kHeldTurntable});
    }
    {
        // A source already taken, pressed again for another input, is
        // passed over: button 2 at key 3's prompt.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 2, 3, 4, 5, 6, 7, 10, 9, 14, 13}));
        cases.push_back({"TakenSourcePassedOver", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         Drive{kNothing, Buttons({1}), Buttons({2}), Buttons({14}), Buttons({13}),
                               Buttons({8})},
                         5, kHeldTurntable});
    }
    {
        // The platter touched at key 4's prompt, turned up to step 255
        // through the steps between: not a key. The turn then goes on up
        // across the wrap.
        LearningScript s(X(100 * kStep256));
        PressEach(s, ButtonsInTurn({1, 2, 3})).Turn(kAxisX, Steps256(100, 1, 155), 1);
        PressEach(s, ButtonsInTurn({4, 5, 6, 7, 10, 9})).Turn(kAxisX, Steps256(255, 1, 30), 2);
        const Reading rest = X(29 * kStep256);
        cases.push_back(
            {"PlatterTouchedWhileKeysAreLearned", s.samples, "1,2,3,4,5,6,7,10,9,x~",
             Drive{rest, Buttons({1}), Buttons({2}), X(29 * kStep256 + 600), rest, Buttons({8})},
             110, kPlatter});
    }
    return cases;
}

class LearnedController : public SpintapAnyTest,
                          public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(LearnedController, GivesItsCodeThenItsKeys) {
    const ControllerCase& c = GetParam();
    Scenario s = Cycles(c.cycles, Timeline(c.drive));
    s.program = Program::SpintapAny;
    s.learning = c.learning;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  LearningOutput(c.code, "", c.turns) + StartLines(),
              run.console);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ("", run.loopConsole);

    // The code printed reads back as a layout that prints the same...
    spintap::ControllerLayout layout{};
    ASSERT_TRUE(spintap::ParseLayoutCode(c.code, layout));
    char printed[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layout, printed);
    EXPECT_STREQ(c.code, printed);
    // ...and started with it as the next-time line says, the program learns
    // nothing and sends the same keys.
    standin::Reset();
    s.args = {c.code};
    s.learning = {};
    const RunResult again = RunProgram(s);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) + StartLines(),
              again.console);
    EXPECT_TRUE(SameEvents(c.expected, again.events));
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, LearnedController, ::testing::ValuesIn(ControllerCases()),
                         ByName());

// --- How learning samples --------------------------------------------------

// Only the 1P controller is sampled, with 3 ms after every sample, good or
// failed; failed samples print nothing and are passed over, the first good
// one being the rest; nothing is sent before the first cycle.
TEST_F(SpintapAnyTest, LearningSamplesOnly1PEvery3Ms) {
    // The older keys with key 1 and key 7 swapped: key 1 on the X axis at 0,
    // which a rest taken from a failed sample would hide.
    std::vector<Reading> keys = OlderKeys();
    std::swap(keys[0], keys[6]);
    LearningScript s(kNothing);
    s.samples[0] = s.samples[1] = s.samples[2] = kFails;
    for (const Reading& key : keys) {
        s.Press(key).Fail(2);
    }
    s.Fail(1).Turn(kAxisY, {65535, 32767}, 20);
    // Failed samples in the middle of a press and of a turn.
    s.samples[40] = kFails;
    s.samples[s.samples.size() - 50] = kFails;
    Scenario run = Cycles(2, {{1, X(0), X(0)}});
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    run.player1Id = 3;
    run.player2Id = 0;
    const RunResult result = RunProgram(run);

    const std::string code = "x-,7,3,8,2,5,4,10,9,y";
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(3, 0) + LearningOutput(code) +
                  StartLines(),
              result.console);
    EXPECT_TRUE(
        SameEvents({{1, 'Z', Press}, {1, 'B', Press}, {kEnd, 'Z', Release}, {kEnd, 'B', Release}},
                   result.events));

    // The calls from the one that printed the learning's first line on.
    const std::vector<standin::Call>& calls = standin::Calls();
    const std::size_t firstLineAt = result.console.find(ShiftJis(kLearnLayoutText));
    ASSERT_NE(std::string::npos, firstLineAt);
    std::size_t first = 0;
    for (std::size_t printed = 0; printed <= firstLineAt; ++first) {
        ASSERT_LT(first, calls.size());
        if (calls[first].kind == CallKind::Print) {
            printed += calls[first].argument;
        }
    }
    // Up to the call that printed the layout, after which the question
    // samples 2P too.
    const std::size_t layoutLineAt = result.console.find("Layout = ");
    ASSERT_NE(std::string::npos, layoutLineAt);
    std::size_t layoutLine = 0;
    for (std::size_t printed = 0; printed <= layoutLineAt; ++layoutLine) {
        ASSERT_LT(layoutLine, calls.size());
        if (calls[layoutLine].kind == CallKind::Print) {
            printed += calls[layoutLine].argument;
        }
    }
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    ASSERT_LT(pause, calls.size());
    const std::vector<std::string> trace = CallTrace(first, layoutLine - 1);
    std::size_t samples = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i] == "printf") {
            continue;
        }
        ASSERT_EQ("joyGetPosEx(3)", trace[i]) << "call " << i << " of the learning";
        ASSERT_LT(i + 1, trace.size());
        EXPECT_EQ("Sleep(3)", trace[i + 1]) << "call " << i + 1 << " of the learning";
        ++i;
        ++samples;
    }
    // Every sample of the script up to the end of the turn: its first sample
    // back at the rest (the script's last 140 are) and the 100 still ones
    // after it, with the failed one among them passed over.
    EXPECT_EQ(s.samples.size() - 140 + 1 + 100 + 1, samples);
    // Nothing sent, and the console not looked at, before the pause.
    EXPECT_LT(pause, FindCall(CallKind::SendInput, 0));
    EXPECT_EQ(pause + 1, FindCall(CallKind::KbHit, 0));
}

// A key typed into the console while learning waits, as one typed at the
// prompts does: learning goes on to its end, then the start messages, the
// pause, and the run ends with no cycle.
TEST_F(SpintapAnyTest, ConsoleKeyWhileLearningEndsTheRunAfterThePause) {
    LearningScript s(kNothing);
    PressEach(s, OlderKeys()).Turn(kAxisY, {65535, 32767}, 20);
    Scenario run = Cycles(0, {{1, Buttons({4}) + kHigh, Buttons({4})}});
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    const RunResult result = RunProgram(run);

    EXPECT_EQ(0, result.status);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  LearningOutput("4,7,3,8,2,5,x-,10,9,y") + StartLines(),
              result.console);
    EXPECT_TRUE(result.events.empty());
    EXPECT_EQ(0, standin::Cycle());
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    EXPECT_EQ((std::vector<std::string>{"Sleep(3000)", "_kbhit()=1"}), CallTrace(pause));
    EXPECT_EQ(pause + 1, FindCall(CallKind::KbHit, 0)); // not looked at while learning
}

// --- How a turn is judged ----------------------------------------------------

// Each row: one turn after today's keys, then, where it cannot be judged, a
// second turn of the Y axis to its high end.
struct TurnCase {
    const char* name;
    spintap::Axis axis;
    std::vector<DWORD> values; // from the rest, centred on Y
    int each;                  // samples at each value
    const char* field;         // the turntable learned; nullptr: unclear
    DWORD restX = 100 * kStep256;
};

// Eight steps up from step 100 and back.
std::vector<DWORD> ThereAndBack() {
    std::vector<DWORD> values = Steps256(100, 1, 8);
    const std::vector<DWORD> back = Steps256(108, -1, 8);
    values.insert(values.end(), back.begin(), back.end());
    return values;
}

// Eight steps up from step 100, `still` more samples there, then twelve
// steps down.
std::vector<DWORD> UpStillDown(std::size_t still) {
    std::vector<DWORD> values = Steps256(100, 1, 8);
    values.insert(values.end(), still, values.back());
    const std::vector<DWORD> down = Steps256(108, -1, 12);
    values.insert(values.end(), down.begin(), down.end());
    return values;
}

const TurnCase kTurnCases[] = {
    // Straight to an end and back: an axis read at its ends.
    {"StraightToTheHighEnd", kAxisY, {65535, 32767}, 10, "y"},
    {"StraightToTheLowEnd", kAxisY, {0, 32767}, 10, "-y"},
    {"StraightToTheEndAndStaying", kAxisY, {65535}, 1, "y"},
    // Three values with an end, the rest's among them, are still the ends;
    // four are not.
    {"ThreeValuesToTheEnd", kAxisY, {50000, 65535, 32767}, 3, "y"},
    {"FourValuesToTheEnd", kAxisY, {40000, 50000, 65535, 32767}, 3, nullptr},
    // The end reached first tells the way.
    {"LowEndFirst", kAxisY, {0, 65535, 32767}, 5, "-y"},
    // Eight values are a platter, seven are not.
    {"SevenValuesUp", kAxisX, Steps256(100, 1, 6), 3, nullptr},
    {"EightValuesUp", kAxisX, Steps256(100, 1, 7), 3, "x~"},
    {"EightValuesDown", kAxisX, Steps256(100, -1, 7), 3, "-x~"},
    // A platter through its top step and 0 is no axis at its ends.
    {"PlatterUpAcrossTheWrap", kAxisX, Steps256(253, 1, 7), 3, "x~", 253 * kStep256},
    {"PlatterDownAcrossTheWrap", kAxisX, Steps256(5, -1, 7), 3, "-x~", 5 * kStep256},
    // There and back again: no motion to tell the way.
    {"ThereAndBack", kAxisX, ThereAndBack(), 3, nullptr},
    // The turn ends once the axis has been still for 100 samples: after 99
    // the turn down is part of it, and its net motion down.
    {"StillFor99SamplesTurnsOn", kAxisX, UpStillDown(99), 1, "-x~"},
    {"StillFor100SamplesEndsTheTurn", kAxisX, UpStillDown(100), 1, "x~"},
    // Four values and no end: neither.
    {"AFewValuesNoEnd", kAxisY, {33000, 34000, 33000, 32767}, 3, nullptr},
};

class TurnJudged : public SpintapAnyTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnJudged, AsItsValuesShow) {
    const TurnCase& c = GetParam();
    LearningScript s(X(c.restX));
    PressEach(s, TodaysKeys()).Turn(c.axis, c.values, c.each);
    if (c.field == nullptr) {
        s.Turn(kAxisY, {65535, 32767}, 10);
    }
    Scenario run = Cycles(1, {});
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    const RunResult result = RunProgram(run);

    const std::string code = std::string("1,2,3,4,5,6,7,10,9,") + (c.field ? c.field : "y");
    const std::string turns = c.field ? "" : ShiftJis(kTurntableUnclearText);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  LearningOutput(code, "", turns) + StartLines(),
              result.console);
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, TurnJudged, ::testing::ValuesIn(kTurnCases), ByName());

// --- The command line around learning -----------------------------------------

// Learning with other arguments: an invalid code is told first, then the
// delay arguments as spintap tells them; the next-time line gives the
// delays in effect, as many as were given, or none with three or more. (A
// valid code after an invalid one is 2P's: two_layouts_test.cpp.)
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<const char*> messages; // UTF-8, before the delay lines
    int turntableDelay;
    int keyDelay;
    const char* nextTime; // the delays on the next-time line
};

const std::vector<const char*> kUsage = {kNoArgumentsText, kHowToDelayText, kUsageTurntableText,
                                         kUsageBothText};

std::vector<const char*> InvalidCodeAnd(std::vector<const char*> messages) {
    messages.insert(messages.begin(), kLayoutCodeInvalidText);
    return messages;
}

const std::string kLongCode = std::string(180, '0') + "4,7,3,8,2,5,x-,10,9,y";

const ArgumentsCase kArgumentsCases[] = {
    {"None", {}, kUsage, 0, 0, ""},
    {"OneDelay", {"5"}, {}, 5, 0, " 5"},
    {"OneDelayWithLeadingZeros", {"007"}, {}, 7, 0, " 7"},
    {"OneEmpty", {""}, {}, 0, 0, " 0"},
    {"TwoDelays", {"5", "3"}, {}, 5, 3, " 5 3"},
    {"TwoFirstInvalid", {"x", "2"}, {kInvalidFirstText}, 0, 2, " 0 2"},
    {"ThreeArguments", {"1", "2", "3"}, {}, 0, 0, ""},
    {"InvalidCodeAlone", {"4,7,3"}, InvalidCodeAnd(kUsage), 0, 0, ""},
    {"InvalidCodeBetweenTwoDelays",
     {"5", "4,7,3,8,2,5,x-,10,9,33", "3"},
     InvalidCodeAnd({}),
     5,
     3,
     " 5 3"},
    {"InvalidCodeAndInvalidDelay", {"hu,hu", "x"}, InvalidCodeAnd({kInvalidOnlyText}), 0, 0, " 0"},
    {"CodeOf201Bytes", {kLongCode}, InvalidCodeAnd(kUsage), 0, 0, ""},
    {"CodeWithAFullWidthDigit", {"\x82\x53,7,3,8,2,5,x-,10,9,y"}, InvalidCodeAnd(kUsage), 0, 0, ""},
    // Full-width commas are no commas: a delay argument, and no code.
    {"FullWidthCommas",
     {"4\x81\x43"
      "7\x81\x43"
      "3"},
     {kInvalidOnlyText},
     0,
     0,
     " 0"},
};

class LearnedWithArguments : public SpintapAnyTest,
                             public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(LearnedWithArguments, TellTheCodeThenTheDelaysThenLearn) {
    const ArgumentsCase& c = GetParam();
    LearningScript s(kNothing);
    PressEach(s, OlderKeys()).Turn(kAxisY, {65535, 32767}, 20);
    Scenario run = Cycles(2, {{1, Buttons({4}), kNothing}}, c.args);
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    const RunResult result = RunProgram(run);

    std::string expected;
    for (const char* message : c.messages) {
        expected += ShiftJis(message);
    }
    expected += DelayLines(c.turntableDelay, c.keyDelay) + AssignmentOutput(0, 1) +
                LearningOutput("4,7,3,8,2,5,x-,10,9,y", c.nextTime) + StartLines();
    EXPECT_EQ(expected, result.console);
    EXPECT_EQ(0, result.status);
    const int pressed = c.keyDelay + 1;
    EXPECT_TRUE(SameEvents(pressed <= 2
                               ? std::vector<KeyEvent>{{pressed, 'Z', Press}, {kEnd, 'Z', Release}}
                               : std::vector<KeyEvent>{},
                           result.events));
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, LearnedWithArguments, ::testing::ValuesIn(kArgumentsCases),
                         ByName());

// --- Ctrl+C while learning -----------------------------------------------------

class LearningDeathTest : public SpintapAnyTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        SpintapAnyTest::SetUp();
    }
};

// Ctrl+C (or Ctrl+Break, or the close) at a sample while learning ends the
// program at once, as at the assignment's prompts: nothing sent, no call
// made after it.
void LearnUntilEnded(DWORD event) {
    auto calls = std::make_shared<std::size_t>(0);
    auto learningSamples = std::make_shared<int>(0);
    const std::string firstLine = ShiftJis(kLearnLayoutText);
    standin::script().onCall = [=](const standin::Call& call) {
        if (call.kind != CallKind::JoyGetPosEx ||
            standin::Console().find(firstLine) == std::string::npos) {
            return;
        }
        if (++*learningSamples == 30) {
            *calls = standin::Calls().size();
            standin::RaiseConsoleControl(event);
        }
    };
    standin::script().atExit = [calls](UINT) {
        std::fprintf(stderr, "key events: %zu, calls after the event: %zu\n",
                     standin::InjectedEvents().size(), standin::Calls().size() - *calls);
    };
    LearningScript s(kNothing);
    PressEach(s, OlderKeys());
    Scenario run = Cycles(5, {});
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    RunProgram(run);
}

TEST_F(LearningDeathTest, CtrlCWhileLearningEndsTheProgramAtOnce) {
    for (const DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT}) {
        SCOPED_TRACE(testing::Message() << "event " << event);
        EXPECT_EXIT(LearnUntilEnded(event), ::testing::ExitedWithCode(0),
                    "key events: 0, calls after the event: 0\n");
    }
}

} // namespace
