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
#include "layout_codes.h"
#include "layout_learning.h"
#include "learning_script.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using spintap::kAxisR;
using spintap::kAxisU;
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

// The line for a press of a source that another input has: `field` as the
// code writes it, `by` the input index, or 9 for the pair's first source;
// then the prompt it answers, shown again.
std::string TakenLine(const std::string& field, int by, const std::string& prompt = "") {
    return ShiftJis(kSourceTakenText[0]) + field + ShiftJis(kSourceTakenText[1]) +
           ShiftJis(kInputNameText[by]) + ShiftJis(kSourceTakenText[2]) + ShiftJis(prompt);
}

// What learning prints for a controller whose code is `code`: each prompt
// with the field found, a pair's high source first and then its low one
// after the prompt for the other way; `turns` holds what comes between the
// turntable's prompt and its last field: the line of each unclear turn, or a
// pair's high source and the other way's prompt where that way is left out.
// `before` holds what comes between a prompt and its field, by input index,
// and at 9 what comes between the other way's prompt and its field. Then the
// layout; the question whether 2P's layout is learned too, which a press on
// 1P answers (the scenario's default), and its answer; the next-time line
// with the delays, and the empty line.
std::string LearningOutput(const std::string& code, const std::string& delays = "",
                           const std::string& turns = "",
                           const std::vector<std::string>& before = {}) {
    const auto said = [&](std::size_t i) { return i < before.size() ? before[i] : ""; };
    const std::vector<std::string> fields = Fields(code);
    std::string text = ShiftJis(kLearnHeaderText) + ShiftJis(kLearnLayoutText);
    for (std::size_t i = 0; i < 9; ++i) {
        text += ShiftJis(kLearnInputText[i]) + said(i) + Ok(fields[i]);
    }
    text += ShiftJis(kLearnTurntableText) + turns;
    const std::string& turntable = fields.at(9);
    const std::size_t slash = turntable.find('/');
    if (slash == std::string::npos) {
        text += Ok(turntable);
    } else {
        text += Ok(turntable.substr(slash + 1)) + ShiftJis(kLearnTurntableOtherWayText) + said(9) +
                Ok(turntable.substr(0, slash));
    }
    return text + "Layout = " + code + "\n" + ShiftJis(kChoosePlayer2LayoutText) +
           ShiftJis(kPlayer2SameLayoutText) + ShiftJis(kLearnPlayer2NextTimeText) +
           NextTimeLine(delays, code);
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

// An axis that trembles by one step while the controller is played: one
// step higher in every other stretch of `every` cycles (0: none).
struct Noise {
    spintap::Axis axis;
    int every;
};

struct ControllerCase {
    const char* name;
    std::vector<Reading> learning;
    const char* code; // as the "Layout = " line prints it
    Drive drive;
    int cycles;
    std::vector<KeyEvent> expected;
    std::string turns = "";               // as LearningOutput takes them
    std::vector<std::string> before = {}; // as LearningOutput takes them
    Noise noise = {kAxisX, 0};
};

// The reading with the axis one step higher, as Tremble shifts it.
Reading OneStepUp(const Reading& reading, spintap::Axis axis) {
    std::vector<Reading> samples = {reading, reading};
    Tremble(samples, axis, 1);
    return samples[1];
}

// The timeline of `cycles` cycles, one row a cycle, with the noise on both
// controllers, as Tremble puts it on learning's samples.
std::vector<Shows> WithNoise(const std::vector<Shows>& timeline, int cycles, Noise noise) {
    std::vector<Shows> rows;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        Shows row{cycle, kNothing, kNothing};
        for (const Shows& r : timeline) {
            if (r.cycle <= cycle) {
                row = Shows{cycle, r.player1, r.player2};
            }
        }
        if (((cycle - 1) / noise.every) % 2 == 1) {
            row.player1 = OneStepUp(row.player1, noise.axis);
            row.player2 = OneStepUp(row.player2, noise.axis);
        }
        rows.push_back(row);
    }
    return rows;
}

Reading X(DWORD value) {
    return AxisAt(kAxisX, value);
}
Reading Y(DWORD value) {
    return AxisAt(kAxisY, value);
}

// Today's controller played after a quarter turn up from step 100: its
// platter at rest on step 164 and turned a little further up, and button 8
// an input of no key.
Drive TodaysDrive() {
    const Reading rest = X(164 * kStep256);
    return Drive{rest, Buttons({1}), Buttons({2}), X(164 * kStep256 + 600), rest, Buttons({8})};
}

// Today's keys with a turntable on two buttons, 14 its W way and 13 its Q
// way, and button 8 an input of no key.
Drive TwoButtonDrive() {
    return Drive{kNothing, Buttons({1}), Buttons({2}), Buttons({14}), Buttons({13}), Buttons({8})};
}

// A controller whose axes but Z are missing, which its driver reports as 0.
Reading OnlyZ(DWORD z) {
    Reading c = kNothing;
    c.x = c.y = c.r = c.u = c.v = 0;
    c.z = z;
    return c;
}

// Today's buttons for keys 1 and 2, and the turntable on the Y axis's
// ends.
Drive TodaysButtonsWithYEnds() {
    return Drive{kNothing, Buttons({1}), Buttons({2}), kHigh, kLow, Buttons({8})};
}

// Today's keys with the press of one input replaced by a switch that
// bounces: `button` pressed, released, pressed... for the samples of
// `pattern` in turn, then let go. Key 1's button at the prompt of another
// input leaves that input out. The turntable on the Y axis's ends.
struct BounceCase {
    const char* name;
    int input;
    int button;
    std::vector<int> pattern;
};

const BounceCase kBounceCases[] = {
    // Key 1's button let go, then pressed again for one sample, or for two
    // after three: the same press, and key 2 is button 2.
    {"Key1ReleaseBounceOf1Sample", 0, 1, {6, 1, 1}},
    {"Key1ReleaseBounceOf3Samples", 0, 1, {6, 3, 2}},
    // Released for 9 samples, still the same press.
    {"Key1ReleaseBounceOf9Samples", 0, 1, {6, 9, 2}},
    // Key 1's button bouncing as it is pressed.
    {"Key1PressBounce", 0, 1, {1, 1, 5}},
    // The press that leaves Backspace out bounces: the turntable is not
    // left out with it.
    {"LeaveOutPressBounces", 8, 1, {5, 2, 1}},
    // Key 4's button bouncing twice as it is let go: the same press, with no
    // line for a source taken already.
    {"AnotherKeyBouncing", 3, 4, {6, 1, 1, 2, 2}},
};

ControllerCase Bounced(const BounceCase& b) {
    static const int kButtons[] = {1, 2, 3, 4, 5, 6, 7, 10, 9};
    LearningScript s(kNothing);
    for (int i = 0; i < 9; ++i) {
        if (i != b.input) {
            s.Press(Buttons({kButtons[i]}));
            continue;
        }
        for (std::size_t k = 0; k < b.pattern.size(); ++k) {
            if (k % 2 == 0) {
                s.Show(Buttons({b.button}), b.pattern[k]);
            } else {
                s.Still(b.pattern[k]);
            }
        }
        s.Still(12);
    }
    s.Turn(kAxisY, {65535, 32767}, 20);
    const bool leftOut = b.button != kButtons[b.input];
    return {b.name,
            s.samples,
            leftOut ? "1,2,3,4,5,6,7,10,0,y" : "1,2,3,4,5,6,7,10,9,y",
            TodaysButtonsWithYEnds(),
            5,
            kHeldTurntable};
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
        cases.push_back(
            {"TodaysLayout", s.samples, "1,2,3,4,5,6,7,10,9,x~", TodaysDrive(), 110, kPlatter});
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
                         TwoButtonDrive(), 5, kHeldTurntable});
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
        // Key 7's axis pressed at the turntable's prompt is answered with
        // the line that names key 7, and the prompt again: an axis a key
        // reads is no turntable.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Press(X(0)).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"KeyAxisAtTheTurntablePromptAnswered", s.samples, "4,7,3,8,2,5,x-,10,9,y",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kHeldTurntable, TakenLine("x-", 6, kLearnTurntableText)});
    }
    {
        // The turntable on the Y axis's ends, thrown to 65535 at key 3's
        // prompt and so key 3; at the turntable's prompt turned the other
        // way, to 0, then the way it was thrown: each answered with key 3's
        // line, y+ the field it holds, and the prompt again. Then left out.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({4, 7})).Press(kHigh);
        PressEach(s, ButtonsInTurn({8, 2, 5})).Press(X(0));
        PressEach(s, ButtonsInTurn({10, 9})).Press(kLow).Press(kHigh).Press(Buttons({4}));
        cases.push_back(
            {"KeyAxisTurnedEitherWayAtTheTurntablePromptAnswered", s.samples,
             "4,7,y+,8,2,5,x-,10,9,0",
             Drive{kNothing, Buttons({4}), Buttons({7}), kNothing, kNothing, Buttons({1})}, 5,
             kNoTurntableEvents,
             TakenLine("y+", 2, kLearnTurntableText) + TakenLine("y+", 2, kLearnTurntableText)});
    }
    {
        // A source already taken, pressed again for another input, is
        // answered with a line that names the input it is, once a press
        // (a bounce is the same press), and the prompt waits on: button 2
        // twice at key 3's prompt, the second time bouncing.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 2}));
        s.Show(Buttons({2}), 3).Still(1).Show(Buttons({2}), 3).Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9, 14, 13}));
        cases.push_back(
            {"TakenButtonPressedAgain",
             s.samples,
             "1,2,3,4,5,6,7,10,9,13/14",
             TwoButtonDrive(),
             5,
             kHeldTurntable,
             "",
             {"", "",
              TakenLine("2", 1, kLearnInputText[2]) + TakenLine("2", 1, kLearnInputText[2])}});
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
    for (const BounceCase& b : kBounceCases) {
        cases.push_back(Bounced(b));
    }
    {
        // Key 2's button pressed before key 1's is let go, and held on:
        // key 2 once its prompt comes.
        LearningScript s(kNothing);
        s.Show(Buttons({1}), 6).Show(Buttons({1, 2}), 3).Show(Buttons({2}), 14).Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"NextButtonHeldOnBeforeTheLastIsLetGo", s.samples, "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    {
        // ...and let go before key 2's prompt comes, then pressed again.
        LearningScript s(kNothing);
        s.Show(Buttons({1}), 6).Show(Buttons({1, 2}), 3).Show(Buttons({2}), 3).Still(12);
        PressEach(s, ButtonsInTurn({2, 3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"NextButtonPressedBeforeTheLastIsLetGoAndAgain", s.samples,
                         "1,2,3,4,5,6,7,10,9,y", TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    {
        // An axis no input uses toggling one step every sample, and another
        // every 20 samples, through the keys, the turntable's prompt and
        // play: no key, no turn.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Turn(kAxisY, {65535, 32767}, 20);
        Tremble(s.samples, kAxisZ, 1);
        cases.push_back({"UnusedAxisTogglingEverySample",
                         s.samples,
                         "4,7,3,8,2,5,x-,10,9,y",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})},
                         5,
                         kHeldTurntable,
                         "",
                         {},
                         Noise{kAxisZ, 1}});
    }
    {
        LearningScript s(X(100 * kStep256));
        PressEach(s, TodaysKeys()).Turn(kAxisX, Steps256(100, 1, 64), 2);
        Tremble(s.samples, kAxisU, 20);
        cases.push_back({"UnusedAxisTogglingEvery20Samples",
                         s.samples,
                         "1,2,3,4,5,6,7,10,9,x~",
                         TodaysDrive(),
                         110,
                         kPlatter,
                         "",
                         {},
                         Noise{kAxisU, 20}});
    }
    {
        // A platter trembling by one step where it rests, while the keys
        // are asked for and at the turntable's prompt, and where it stopped
        // after its turn.
        LearningScript s(X(100 * kStep256));
        PressEach(s, TodaysKeys()).Still(300);
        Tremble(s.samples, kAxisX, 1);
        const std::size_t turn = s.samples.size();
        s.Turn(kAxisX, Steps256(100, 1, 64), 2);
        std::vector<Reading> after(s.samples.begin() + static_cast<long>(turn) + 128,
                                   s.samples.end());
        Tremble(after, kAxisX, 1);
        std::copy(after.begin(), after.end(), s.samples.end() - static_cast<long>(after.size()));
        cases.push_back({"PlatterTremblingBeforeAndAfterItsTurn", s.samples,
                         "1,2,3,4,5,6,7,10,9,x~", TodaysDrive(), 110, kPlatter});
    }
    {
        // A turntable on two buttons beside an axis that flickers by one
        // step every sample, at every prompt and in play.
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys()).Press(Buttons({14})).Press(Buttons({13}));
        Tremble(s.samples, kAxisY, 1);
        cases.push_back({"TwoButtonTurntableBesideAFlickeringAxis",
                         s.samples,
                         "1,2,3,4,5,6,7,10,9,13/14",
                         TwoButtonDrive(),
                         5,
                         kHeldTurntable,
                         "",
                         {},
                         Noise{kAxisY, 1}});
    }
    {
        // Key 1 or a button not yet taken pressed while an axis is followed
        // counts at once: the Z axis brushed two steps at the turntable's
        // prompt, then button 14 pressed before it has been still for 100
        // samples.
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys()).Show(AxisAt(kAxisZ, 32767 + 2 * kStep256), 30);
        s.RestAt(AxisAt(kAxisZ, 32767 + 2 * kStep256)).Press(Buttons({14})).Press(Buttons({13}));
        cases.push_back({"PairPressedWhileAnAxisIsFollowed", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         TwoButtonDrive(), 5, kHeldTurntable});
    }
    {
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Show(AxisAt(kAxisZ, 32767 + 2 * kStep256), 99);
        s.RestAt(AxisAt(kAxisZ, 32767 + 2 * kStep256)).Press(Buttons({4}));
        cases.push_back({"Key1PressedWhileAnAxisIsFollowed", s.samples, "4,7,3,8,2,5,x-,10,9,0",
                         Drive{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
                         kNoTurntableEvents});
    }
    {
        // Let go for 10 samples, a press of key 1's button is a press of its
        // own: it leaves key 2 out (for 9, Key1ReleaseBounceOf9Samples, it
        // is the same press).
        LearningScript s(kNothing);
        s.Show(Buttons({1}), 6).Still(10).Show(Buttons({1}), 2).Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"Key1PressedAgainAfterALetGoOf10Samples", s.samples,
                         "1,0,3,4,5,6,7,10,9,y", TodaysButtonsWithYEnds(), 5,
                         Then({{1, 'Z', Press},
                               {2, 'W', Press},
                               {3, 'W', Release},
                               {3, 'Q', Press},
                               {3, 'Z', Release}},
                              {{4, 'Q', Release}})});
    }
    struct Brush {
        const char* name;
        DWORD rest;
        DWORD brushed;
    };
    const Brush kBrushes[] = {{"PlatterAt65278BrushedTo65535", 65278, 65535},
                              {"PlatterAt65535BrushedTo0", 65535, 0},
                              {"PlatterAt0BrushedTo65535", 0, 65535},
                              {"PlatterAt257BrushedTo0", 257, 0}};
    for (const Brush& b : kBrushes) {
        // A platter resting at or next to an end, brushed one step into the
        // end (round the circle past 65535) while key 3 is asked for: no
        // key. Then a turn up from there.
        LearningScript s(X(b.rest));
        PressEach(s, ButtonsInTurn({1, 2})).Show(X(b.brushed), 3).Still(5);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9}));
        const int step = static_cast<int>(b.rest / kStep256);
        s.Turn(kAxisX, Steps256(step, 1, 40), 2);
        const DWORD at = static_cast<DWORD>((step + 40) % 256) * kStep256;
        cases.push_back({b.name, s.samples, "1,2,3,4,5,6,7,10,9,x~",
                         Drive{X(at), Buttons({1}), Buttons({2}), X(at + 600), X(at), Buttons({8})},
                         110, kPlatter});
    }
    {
        // A trigger resting at 0 that shows one step of noise now and then.
        LearningScript s(X(100 * kStep256) + AxisAt(kAxisZ, 0));
        PressEach(s, TodaysKeys()).Turn(kAxisX, Steps256(100, 1, 64), 2);
        Tremble(s.samples, kAxisZ, 3);
        const Reading rest = X(164 * kStep256) + AxisAt(kAxisZ, 0);
        cases.push_back({"TriggerAt0WithOneStepOfNoise",
                         s.samples,
                         "1,2,3,4,5,6,7,10,9,x~",
                         Drive{rest, Buttons({1}), Buttons({2}),
                               X(164 * kStep256 + 600) + AxisAt(kAxisZ, 0), rest, Buttons({8})},
                         110,
                         kPlatter,
                         "",
                         {},
                         Noise{kAxisZ, 3}});
    }
    {
        // A pressure-sensitive button: its axis, R, resting at 0, reaches
        // its end a sample before the button reads pressed, reads 4096 after
        // it is let go, and drops back to 0 while key 4 is asked for.
        LearningScript s(AxisAt(kAxisR, 0));
        PressEach(s, ButtonsInTurn({1, 2}));
        s.Show(AxisAt(kAxisR, 65535), 1).Show(Buttons({3}) + AxisAt(kAxisR, 65535), 5);
        s.RestAt(AxisAt(kAxisR, 4096)).Still(12).Show(AxisAt(kAxisR, 0), 20).Still(5);
        PressEach(s, ButtonsInTurn({4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"PressureAxisAfterItsButton", s.samples, "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    for (const DWORD through : {31500u, 22500u}) {
        // A rocking D-pad on the hat: key 7 pressed through up-left or
        // down-left to left, after a press that stayed a diagonal, which
        // names no input and is waited out. The turntable through the
        // diagonals too.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6})).Show(HatAt(through), 6).Still(12);
        s.Show(HatAt(through), 1).Show(HatAt(27000), 5).Still(12);
        PressEach(s, ButtonsInTurn({10, 9}));
        s.Show(HatAt(13500), 2).Show(HatAt(18000), 4).Still(12);
        s.Show(HatAt(4500), 1).Show(HatAt(0), 5).Still(12);
        cases.push_back(
            {through == 31500 ? "HatThroughUpLeft" : "HatThroughDownLeft", s.samples,
             "1,2,3,4,5,6,hl,10,9,hu/hd",
             Drive{kNothing, Buttons({1}), Buttons({2}), HatAt(18000), HatAt(0), Buttons({8})}, 5,
             kHeldTurntable});
    }
    {
        // Several sources pressed in one sample: the first in the order
        // buttons (by number), axis ends (X, Y, Z, R, U, V, each low before
        // high), hat directions is taken; the others count again at the
        // next prompt, being still pressed or pressed again.
        LearningScript s(kNothing);
        const Reading y0 = AxisAt(kAxisY, 0);
        const Reading z65535 = AxisAt(kAxisZ, 65535);
        const Reading right = HatAt(9000);
        s.Press(Buttons({5, 2}))
            .Press(Buttons({5}) + y0)
            .Press(z65535 + y0)
            .Press(z65535 + right)
            .Press(right + Buttons({7}))
            .Press(right)
            .Press(AxisAt(kAxisX, 65535) + AxisAt(kAxisU, 0))
            .Press(AxisAt(kAxisU, 0))
            .Press(Buttons({10}))
            .Press(Buttons({14}) + HatAt(27000))
            .Press(HatAt(27000));
        cases.push_back(
            {"SeveralSourcesInOneSample", s.samples, "2,5,y-,z+,7,hr,x+,u-,10,hl/14",
             Drive{kNothing, Buttons({2}), Buttons({5}), Buttons({14}), HatAt(27000), Buttons({1})},
             5, kHeldTurntable});
    }
    {
        // The pair's first source pressed again at the prompt for the other
        // way is answered; a key's button there is passed over.
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys())
            .Press(Buttons({14}))
            .Press(Buttons({14}))
            .Press(Buttons({2}))
            .Press(Buttons({13}));
        std::vector<std::string> before(10);
        before[9] = TakenLine("14", 9, kLearnTurntableOtherWayText);
        cases.push_back({"PairsFirstSourcePressedAgain", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         TwoButtonDrive(), 5, kHeldTurntable, "", before});
    }

    // --- A quick or clumsy hand ---
    const Drive older{kNothing, Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})};
    for (const int after : {0, 5}) {
        // The D-pad on the stick axes: key 7, the X axis at 0, pressed in
        // the sample key 6's button is let go, or 15 ms (5 samples) after,
        // and held past the end of key 6's let-go, when the rest is taken
        // with X at 0: taken at key 7's prompt, as a button would be.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({4, 7, 3, 8, 2})).Show(Buttons({5}), 6).Still(after);
        s.Show(X(0), 16).Still(12);
        PressEach(s, ButtonsInTurn({10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({after == 0 ? "AxisKeyPressedAsTheLastIsLetGo"
                                    : "AxisKeyPressed15MsAfterTheLastIsLetGo",
                         s.samples, "4,7,3,8,2,5,x-,10,9,y", older, 5, kHeldTurntable});
    }
    {
        // Key 7's X axis on its way to 0 through 16000, no straight jump,
        // during key 6's let-go and held at 0 through the rest, then let go
        // and pressed again: at rest once off the end, its next jump counts.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({4, 7, 3, 8, 2})).Show(Buttons({5}), 6).Still(5);
        s.Show(X(16000), 1).Show(X(0), 16).Still(12).Press(X(0));
        PressEach(s, ButtonsInTurn({10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"AxisKeyHeldThroughTheRestThenPressedAgain", s.samples,
                         "4,7,3,8,2,5,x-,10,9,y", older, 5, kHeldTurntable});
    }
    struct Bound {
        const char* name;
        DWORD rest;
        DWORD end;
        bool key; // a jump from there is a key
    };
    const Bound kBounds[] = {{"AxisRestingAt16383IsNoKey", 16383, 0, false},
                             {"AxisRestingAt16384IsAKey", 16384, 0, true},
                             {"AxisRestingAt49151IsAKey", 49151, 65535, true},
                             {"AxisRestingAt49152IsNoKey", 49152, 65535, false}};
    for (const Bound& b : kBounds) {
        // The X axis resting where it does, thrown to an end at key 7's
        // prompt; where that is no key, button 11 is pressed for key 7.
        LearningScript s(X(b.rest));
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6})).Press(X(b.end));
        if (!b.key) {
            s.Press(Buttons({11}));
        }
        PressEach(s, ButtonsInTurn({10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        const std::string key7 = !b.key ? "11" : b.end == 0 ? "x-" : "x+";
        static std::string codes[4];
        std::string& code = codes[&b - kBounds];
        code = "1,2,3,4,5,6," + key7 + ",10,9,y";
        cases.push_back({b.name, s.samples, code.c_str(),
                         Drive{X(b.rest), Buttons({1}), Buttons({2}), kHigh, kLow, Buttons({8})}, 5,
                         kHeldTurntable});
    }
    struct Pull {
        const char* name;
        std::vector<DWORD> through; // the samples between its rest and its end
        std::vector<DWORD> back;    // the samples between its end and its rest
    };
    const Pull kPulls[] = {
        {"TriggerAt0PulledQuickly", {21845, 43690}, {43690, 21845}},
        {"TriggerAt0SnappingBack", {4000, 8000, 16000, 24000, 32000, 40000, 48000, 56000}, {30000}},
    };
    for (const Pull& p : kPulls) {
        // A trigger on Z resting at 0, its end, pulled to 65535 at key 3's
        // prompt through the middle of its range, a sample at each place
        // and no stop there, and let go the same way: no rest in the
        // middle, so no key either way; button 3 is key 3.
        LearningScript s(AxisAt(kAxisZ, 0));
        PressEach(s, ButtonsInTurn({1, 2}));
        for (const DWORD z : p.through) {
            s.Show(AxisAt(kAxisZ, z), 1);
        }
        s.Show(AxisAt(kAxisZ, 65535), 6);
        for (const DWORD z : p.back) {
            s.Show(AxisAt(kAxisZ, z), 1);
        }
        s.Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({p.name, s.samples, "1,2,3,4,5,6,7,10,9,y", TodaysButtonsWithYEnds(), 5,
                         kHeldTurntable});
    }
    {
        // Key 1 pressed with key 2 in one sample, and held on after key 2
        // is let go, past key 3's prompt: key 2 is taken, and key 1's
        // press leaves nothing out until it has been let go.
        LearningScript s(kNothing);
        s.Press(Buttons({1})).Show(Buttons({1, 2}), 6).Show(Buttons({1}), 20).Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"Key1ChordedAtKey2sPrompt", s.samples, "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    {
        // Key 1 pressed with key 2 again at key 3's prompt: not alone, so
        // nothing is left out; key 2's press is answered, and the prompt
        // again, and key 1's counts only once it has been let go.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2}))
            .Show(Buttons({1, 2}), 6)
            .Show(Buttons({1}), 3)
            .Still(12);
        PressEach(s, ButtonsInTurn({3, 4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"Key1ChordedWithATakenButton",
                         s.samples,
                         "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(),
                         5,
                         kHeldTurntable,
                         "",
                         {"", "", TakenLine("2", 1, kLearnInputText[2])}});
    }
    {
        // Key 1 pressed with Backspace's button: Backspace's button is
        // taken, and the turntable is not made of it.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6, 7, 10}))
            .Press(Buttons({1, 9}))
            .Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"Key1ChordedAtBackspacesPrompt", s.samples, "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    {
        // An adapter that reports one D-pad press as a button and the hat
        // at once: the button, looked at first, is taken.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6}))
            .Press(Buttons({13}) + HatAt(27000))
            .Press(Buttons({10}))
            .Press(Buttons({9}))
            .Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"DPadPressAsAButtonAndTheHat", s.samples, "1,2,3,4,5,6,13,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable});
    }
    {
        // At the turntable's prompt key 1 still wins at once over a free
        // button in the same sample.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Press(Buttons({4, 14}));
        cases.push_back({"Key1ChordedAtTheTurntablesPrompt", s.samples, "4,7,3,8,2,5,x-,10,9,0",
                         older, 5, kNoTurntableEvents});
    }
    {
        // Two taken buttons in one sample, at key 4's prompt: each answered,
        // in the order buttons are looked at, then the prompt again.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({1, 2, 3})).Show(Buttons({3, 2}), 1).Still(12);
        PressEach(s, ButtonsInTurn({4, 5, 6, 7, 10, 9})).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"TwoTakenButtonsInOneSample",
                         s.samples,
                         "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(),
                         5,
                         kHeldTurntable,
                         "",
                         {"", "", "", TakenLine("2", 1) + TakenLine("3", 2, kLearnInputText[3])}});
    }
    {
        // A taken button at the turntable's prompt, bouncing: answered
        // once, then the prompt again.
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys()).Show(Buttons({2}), 3).Still(1).Show(Buttons({2}), 3).Still(12);
        s.Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"TakenButtonAtTheTurntablesPrompt", s.samples, "1,2,3,4,5,6,7,10,9,y",
                         TodaysButtonsWithYEnds(), 5, kHeldTurntable,
                         TakenLine("2", 1, kLearnTurntableText)});
    }
    {
        // An unused stick thrown to its end at the prompt for the other
        // way of a turntable on two buttons: no source of it.
        LearningScript s(kNothing);
        PressEach(s, TodaysKeys()).Press(Buttons({14})).Press(Y(65535)).Press(Buttons({13}));
        cases.push_back({"UnusedStickAtTheOtherWaysPrompt", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         TwoButtonDrive(), 5, kHeldTurntable});
    }

    // --- Noise and the turntable's prompt ---
    struct Nudge {
        const char* name;
        DWORD rest;
        DWORD to;
        bool followed;   // judged unclear before the turntable's turn
        DWORD noise = 0; // how far it jitters while the keys are asked for
    };
    const Nudge kNudges[] = {{"UnusedAxisMoved511UpIsNoTurn", 32767, 32767 + 511, false},
                             {"UnusedAxisMoved512UpIsFollowed", 32767, 32767 + 512, true},
                             {"UnusedAxisMoved511DownIsNoTurn", 32767, 32767 - 511, false},
                             {"UnusedAxisMoved512DownIsFollowed", 32767, 32767 - 512, true},
                             // 511 the short way round the 256-step circle.
                             {"UnusedAxisAt65535MovedTo254IsNoTurn", 65535, 254, false},
                             // Noise of 600 makes the band 1200.
                             {"NoisyAxisMoved1199IsNoTurn", 32767, 32767 + 1199, false, 600},
                             {"NoisyAxisMoved1200IsFollowed", 32767, 32767 + 1200, true, 600}};
    for (const Nudge& n : kNudges) {
        // The Z axis, which nothing uses, moved at the turntable's prompt
        // and left there; then the Y axis thrown to its end. A move out of
        // the band is followed, and judged unclear once still. Its noise is
        // measured up to Backspace's press.
        LearningScript s(AxisAt(kAxisZ, n.rest));
        PressEach(s, OlderKeys());
        if (n.noise != 0) {
            Jitter(s.samples, kAxisZ, 3, n.noise, 0, s.samples.size() - 18);
        }
        s.Show(AxisAt(kAxisZ, n.to), 1);
        s.RestAt(AxisAt(kAxisZ, n.to)).Still(130).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back(
            {n.name, s.samples, "4,7,3,8,2,5,x-,10,9,y",
             Drive{AxisAt(kAxisZ, n.to), Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
             kHeldTurntable, n.followed ? ShiftJis(kTurntableUnclearText) : ""});
    }
    {
        // An axis read at its ends caught on its way to the end, then at it.
        LearningScript s(kNothing);
        PressEach(s, OlderKeys()).Turn(kAxisY, {65400, 65535, 65535, 32767}, 10);
        cases.push_back({"EndsTurntableSampledOnItsWay", s.samples, "4,7,3,8,2,5,x-,10,9,y", older,
                         5, kHeldTurntable});
    }
    {
        // The turntable thrown to its end while Backspace's button settles
        // as let go, before the turntable's prompt: the turn is followed
        // from Backspace's press on.
        LearningScript s(kNothing);
        PressEach(s, ButtonsInTurn({4, 7, 3, 8, 2, 5})).Press(X(0)).Press(Buttons({10}));
        s.Show(Buttons({9}), 6).Still(3).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back({"TurnStartedWhileTheLastLetGoSettles", s.samples, "4,7,3,8,2,5,x-,10,9,y",
                         older, 5, kHeldTurntable});
    }
    struct Jittering {
        const char* name;
        DWORD by;
        int turntable; // 0 a platter on X, 1 the Y axis's ends, 2 buttons 14 and 13
    };
    const Jittering kJitters[] = {
        {"AxisJitteringBy600BesideAPlatter", 600, 0},
        {"AxisJitteringBy2000BesideAPlatter", 2000, 0},
        {"AxisJitteringBy600BesideAnEndsTurntable", 600, 1},
        {"AxisJitteringBy2000BesideAnEndsTurntable", 2000, 1},
        {"AxisJitteringBy600BesideTwoButtons", 600, 2},
        {"AxisJitteringBy2000BesideTwoButtons", 2000, 2},
    };
    for (const Jittering& j : kJitters) {
        // The Z axis, which nothing uses, jittering far above a step every
        // 3 samples from the first on, but for a quiet stretch at the
        // turntable's prompt, longer than the one that ends a turn: noise
        // within its band, never followed, so never judged unclear there.
        LearningScript s(j.turntable == 0 ? X(100 * kStep256) : kNothing);
        PressEach(s, TodaysKeys());
        const std::size_t prompt = s.samples.size();
        s.Still(300);
        if (j.turntable == 0) {
            s.Turn(kAxisX, Steps256(100, 1, 64), 2);
        } else if (j.turntable == 1) {
            s.Turn(kAxisY, {65535, 32767}, 20);
        } else {
            s.Press(Buttons({14})).Press(Buttons({13}));
        }
        Jitter(s.samples, kAxisZ, 3, j.by, 0, prompt + 150);
        Jitter(s.samples, kAxisZ, 3, j.by, prompt + 300);
        cases.push_back({j.name, s.samples,
                         j.turntable == 0   ? "1,2,3,4,5,6,7,10,9,x~"
                         : j.turntable == 1 ? "1,2,3,4,5,6,7,10,9,y"
                                            : "1,2,3,4,5,6,7,10,9,13/14",
                         j.turntable == 0   ? TodaysDrive()
                         : j.turntable == 1 ? TodaysButtonsWithYEnds()
                                            : TwoButtonDrive(),
                         j.turntable == 0 ? 110 : 5, j.turntable == 0 ? kPlatter : kHeldTurntable});
    }
    for (const DWORD wander : {16383u, 16384u}) {
        // The Z axis, which nothing uses, wandering by 16383 or 16384 units
        // (a quarter of its range) while the keys are asked for, then moved
        // by 32800 at the turntable's prompt, out of a band of twice its
        // spread: followed, and judged unclear once still, only below a
        // quarter; then the Y axis thrown to its end.
        LearningScript s(AxisAt(kAxisZ, 16000));
        PressEach(s, OlderKeys());
        Jitter(s.samples, kAxisZ, 3, wander, 0, s.samples.size() - 18);
        s.Still(20).RestAt(AxisAt(kAxisZ, 48800)).Still(130).Turn(kAxisY, {65535, 32767}, 20);
        cases.push_back(
            {wander == 16383 ? "AxisWandering16383IsFollowed" : "AxisWandering16384IsNotFollowed",
             s.samples, "4,7,3,8,2,5,x-,10,9,y",
             Drive{AxisAt(kAxisZ, 48800), Buttons({4}), Buttons({7}), kHigh, kLow, Buttons({1})}, 5,
             kHeldTurntable, wander == 16383 ? ShiftJis(kTurntableUnclearText) : ""});
    }
    {
        // The platter turned by the hand 70 steps up, a step a sample,
        // while key 3 is held: a move one way, no noise; then learnt by a
        // quarter turn up at the turntable's prompt.
        LearningScript s(X(100 * kStep256));
        PressEach(s, ButtonsInTurn({1, 2})).Brush(Buttons({3}), kAxisX, Steps256(100, 1, 70));
        PressEach(s, ButtonsInTurn({4, 5, 6, 7, 10, 9})).Turn(kAxisX, Steps256(170, 1, 64), 2);
        const Reading rest = X(234 * kStep256);
        cases.push_back(
            {"PlatterTurned70StepsWhileKey3IsHeld", s.samples, "1,2,3,4,5,6,7,10,9,x~",
             Drive{rest, Buttons({1}), Buttons({2}), X(234 * kStep256 + 600), rest, Buttons({8})},
             110, kPlatter});
    }
    // A brush of 10 steps down, two steps a sample, while key 5 is held,
    // the axis trembling by a step before and after it.
    std::vector<DWORD> brush;
    for (const int step : {100, 101, 100, 98, 96, 94, 92, 90, 91, 90}) {
        brush.push_back(static_cast<DWORD>(step) * kStep256);
    }
    {
        // The platter so brushed, then a quarter turn up at the turntable's
        // prompt: judged at once, no line saying it was unclear.
        LearningScript s(X(100 * kStep256));
        PressEach(s, ButtonsInTurn({1, 2, 3, 4})).Brush(Buttons({5}), kAxisX, brush);
        PressEach(s, ButtonsInTurn({6, 7, 10, 9})).Turn(kAxisX, Steps256(90, 1, 64), 2);
        const Reading rest = X(154 * kStep256);
        cases.push_back(
            {"PlatterBrushed10StepsWhileAKeyIsHeld", s.samples, "1,2,3,4,5,6,7,10,9,x~",
             Drive{rest, Buttons({1}), Buttons({2}), X(154 * kStep256 + 600), rest, Buttons({8})},
             110, kPlatter});
    }
    {
        // The Z axis, which nothing uses, so brushed beside a turntable on
        // two buttons: the same layout as without it.
        LearningScript s(AxisAt(kAxisZ, 100 * kStep256));
        PressEach(s, ButtonsInTurn({1, 2, 3, 4})).Brush(Buttons({5}), kAxisZ, brush);
        PressEach(s, ButtonsInTurn({6, 7, 10, 9})).Press(Buttons({14})).Press(Buttons({13}));
        cases.push_back({"UnusedAxisBrushedBesideTwoButtons", s.samples, "1,2,3,4,5,6,7,10,9,13/14",
                         Drive{AxisAt(kAxisZ, 90 * kStep256), Buttons({1}), Buttons({2}),
                               Buttons({14}), Buttons({13}), Buttons({8})},
                         5, kHeldTurntable});
    }
    {
        // The Y axis, which nothing uses, brushed by 1000 units and left
        // there as the platter on X starts turning: Y, judged unclear while
        // X is still followed, gets no line; X is the turntable.
        LearningScript s(X(100 * kStep256));
        PressEach(s, TodaysKeys()).Show(Y(33767), 10).RestAt(X(100 * kStep256) + Y(33767));
        s.Turn(kAxisX, Steps256(100, 1, 64), 2);
        const Reading rest = X(164 * kStep256) + Y(33767);
        cases.push_back({"AxisBrushedAsThePlatterTurns", s.samples, "1,2,3,4,5,6,7,10,9,x~",
                         Drive{rest, Buttons({1}), Buttons({2}), X(164 * kStep256 + 600) + Y(33767),
                               rest, Buttons({8})},
                         110, kPlatter});
    }
    {
        // Two axes moving at the turntable's prompt: the X axis, which
        // wandered not at all while the keys were asked for, nudged by 1000
        // every 60 samples from the prompt on, never still; the platter on
        // Z turned from 20 samples later. Each is followed, and Z, judged
        // first, wins.
        LearningScript s(AxisAt(kAxisZ, 100 * kStep256));
        PressEach(s, TodaysKeys());
        const std::size_t prompt = s.samples.size();
        s.Still(20).Turn(kAxisZ, Steps256(100, 1, 64), 2);
        Jitter(s.samples, kAxisX, 60, 1000, prompt - 60);
        const Reading rest = AxisAt(kAxisZ, 164 * kStep256);
        cases.push_back({"TwoAxesMovingTheFirstJudgedWins", s.samples, "1,2,3,4,5,6,7,10,9,z~",
                         Drive{rest, Buttons({1}), Buttons({2}),
                               AxisAt(kAxisZ, 164 * kStep256 + 600), rest, Buttons({8})},
                         110, kPlatter});
    }
    return cases;
}

class LearnedController : public SpintapAnyTest,
                          public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(LearnedController, GivesItsCodeThenItsKeys) {
    const ControllerCase& c = GetParam();
    const std::vector<Shows> timeline = Timeline(c.drive);
    Scenario s =
        Cycles(c.cycles, c.noise.every == 0 ? timeline : WithNoise(timeline, c.cycles, c.noise));
    s.program = Program::SpintapAny;
    s.learning = c.learning;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  LearningOutput(c.code, "", c.turns, c.before) + StartLines(),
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
// one being the rest; the timer resolution is the loop's, 1 ms, from just
// before the learning's first line to just after its last sample (asked to
// be kept while the console is hidden before that), so that its counts are
// the same times on Windows as here; nothing is sent before the first
// cycle.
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
    s.samples[28] = kFails;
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
    const std::size_t firstLineAt = result.console.find(ShiftJis(kLearnHeaderText));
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
    ASSERT_GE(first, 2u);
    EXPECT_EQ((std::vector<std::string>{"timeBeginPeriod(1)", "printf"}),
              CallTrace(first - 2, first))
        << "the resolution raised just before the learning's first line";
    // Kept while the console is hidden, as for the loop, before it is raised.
    EXPECT_LT(FindCall(CallKind::KeepTimerResolutionWhenHidden), first - 2) << DescribeCalls();
    std::vector<std::string> trace = CallTrace(first, layoutLine - 1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ("timeEndPeriod(1)", trace.back()) << "the resolution lowered after the last sample";
    trace.pop_back();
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

// 2P's layout learned on its own controller speaks of 2P's keys: its first
// line, Tab and Esc for the extra buttons, P and O for the turntable, in its
// prompts and in the lines for taken sources.
TEST_F(SpintapAnyTest, LearningFor2PNamesItsKeys) {
    LearningScript s(kNothing);
    PressEach(s, ButtonsInTurn({1, 2, 3, 4, 5, 6, 7, 10, 10, 9, 14, 14, 13}));
    std::size_t sample = 0;
    standin::script().joystick = [&](UINT id) {
        return id == 5 ? s.samples[std::min(sample++, s.samples.size() - 1)] : kFails;
    };
    spintap::ControllerLayout layout{};
    spintap::LearnLayout(5, spintap::kPlayer2, layout);

    std::string expected = ShiftJis(kLearnHeader2PText) + ShiftJis(kLearnLayoutText);
    const char* const fields[] = {"1", "2", "3", "4", "5", "6", "7", "10", "9"};
    for (std::size_t i = 0; i < 9; ++i) {
        expected += ShiftJis(i < 7 ? kLearnInputText[i] : kLearnExtraButtons2PText[i - 7]);
        if (i == 8) {
            expected += ShiftJis(kSourceTakenText[0]) + "10" + ShiftJis(kSourceTakenText[1]) +
                        ShiftJis(kInputName2PText[0]) + ShiftJis(kSourceTakenText[2]) +
                        ShiftJis(kLearnExtraButtons2PText[1]);
        }
        expected += Ok(fields[i]);
    }
    expected += ShiftJis(kLearnTurntable2PText) + Ok("14") +
                ShiftJis(kLearnTurntableOtherWay2PText) + ShiftJis(kSourceTakenText[0]) + "14" +
                ShiftJis(kSourceTakenText[1]) + ShiftJis(kInputName2PText[2]) +
                ShiftJis(kSourceTakenText[2]) + ShiftJis(kLearnTurntableOtherWay2PText) + Ok("13");
    EXPECT_EQ(expected, standin::Console());
    char code[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layout, code);
    EXPECT_STREQ("1,2,3,4,5,6,7,10,9,13/14", code);
    EXPECT_TRUE(standin::InjectedEvents().empty());
}

// A key typed into the console while learning waits, as one typed at the
// prompts does: learning goes on to its end, then the start messages, the
// pause, and the run ends with no cycle, saying why after the start
// messages.
TEST_F(SpintapAnyTest, ConsoleKeyWhileLearningEndsTheRunAfterThePause) {
    LearningScript s(kNothing);
    PressEach(s, OlderKeys()).Turn(kAxisY, {65535, 32767}, 20);
    Scenario run = Cycles(0, {{1, Buttons({4}) + kHigh, Buttons({4})}});
    run.program = Program::SpintapAny;
    run.learning = s.samples;
    const RunResult result = RunProgram(run);

    EXPECT_EQ(0, result.status);
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(0, 1) +
                  LearningOutput(kOlderCode) + StartLines() + ShiftJis(kKeyTypedEndsText),
              result.console);
    EXPECT_TRUE(result.events.empty());
    EXPECT_EQ(0, standin::Cycle());
    const std::size_t pause = FindCall(CallKind::Sleep, 3000, 0);
    EXPECT_EQ((std::vector<std::string>{"Sleep(3000)", "_kbhit()=1", "printf"}), CallTrace(pause));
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

// Motion is a move of 512 units or more from where the last motion left the
// axis: on a 256-step axis two steps. So these turns go two steps at a time.

// Eight motions up from step 100 and back.
std::vector<DWORD> ThereAndBack() {
    std::vector<DWORD> values = Steps256(100, 2, 8);
    const std::vector<DWORD> back = Steps256(116, -2, 8);
    values.insert(values.end(), back.begin(), back.end());
    return values;
}

// Eight motions up from step 100, `still` more samples there, then
// `first` steps down and twelve motions down from there.
std::vector<DWORD> UpStillDown(std::size_t still, int first = 2) {
    std::vector<DWORD> values = Steps256(100, 2, 8);
    values.insert(values.end(), still, values.back());
    values.push_back(static_cast<DWORD>(116 - first) * kStep256);
    const std::vector<DWORD> down = Steps256(116 - first, -2, 12);
    values.insert(values.end(), down.begin(), down.end());
    return values;
}

// `count` samples of a one-step tremble about `at`, one step up every other
// sample, then the rest of `values`.
std::vector<DWORD> TrembleThen(DWORD at, int count, const std::vector<DWORD>& values) {
    std::vector<DWORD> all;
    for (int i = 0; i < count; ++i) {
        all.push_back(i % 2 == 0 ? at + kStep256 : at);
    }
    all.insert(all.end(), values.begin(), values.end());
    return all;
}

// Values with a one-step tremble about the last of them for `count`
// samples after them (one step up, or down from the top), then `more`.
std::vector<DWORD> ThenTremble(std::vector<DWORD> values, int count,
                               const std::vector<DWORD>& more = {}) {
    const DWORD at = values.back();
    const DWORD off = at == 65535 ? at - kStep256 : at + kStep256;
    for (int i = 0; i < count; ++i) {
        values.push_back(i % 2 == 0 ? off : at);
    }
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

const TurnCase kTurnCases[] = {
    // Straight to an end and back: an axis read at its ends.
    {"StraightToTheHighEnd", kAxisY, {65535, 32767}, 10, "y"},
    {"StraightToTheLowEnd", kAxisY, {0, 32767}, 10, "-y"},
    {"StraightToTheEndAndStaying", kAxisY, {65535}, 1, "y"},
    // Three places with an end, the rest's among them, are still the ends;
    // four are not.
    {"ThreeValuesToTheEnd", kAxisY, {50000, 65535, 32767}, 3, "y"},
    {"FourValuesToTheEnd", kAxisY, {40000, 50000, 65535, 32767}, 3, nullptr},
    // The end reached first tells the way.
    {"LowEndFirst", kAxisY, {0, 65535, 32767}, 5, "-y"},
    // Eight places are a platter, seven are not.
    {"SevenValuesUp", kAxisX, Steps256(100, 2, 6), 3, nullptr},
    {"EightValuesUp", kAxisX, Steps256(100, 2, 7), 3, "x~"},
    {"EightValuesDown", kAxisX, Steps256(100, -2, 7), 3, "-x~"},
    // A platter through its top step and 0 is no axis at its ends.
    {"PlatterUpAcrossTheWrap", kAxisX, Steps256(253, 2, 7), 3, "x~", 253 * kStep256},
    {"PlatterDownAcrossTheWrap", kAxisX, Steps256(5, -2, 7), 3, "-x~", 5 * kStep256},
    // There and back again: no motion to tell the way.
    {"ThereAndBack", kAxisX, ThereAndBack(), 3, nullptr},
    // The turn ends once the axis has been still for 100 samples: after 99
    // the turn down is part of it, and its net motion down.
    {"StillFor99SamplesTurnsOn", kAxisX, UpStillDown(99), 1, "-x~"},
    {"StillFor100SamplesEndsTheTurn", kAxisX, UpStillDown(100), 1, "x~"},
    // A move of one step after 99 still samples is no motion: the turn ends
    // with it, before the turn down.
    {"OneStepAfter99StillSamplesEndsTheTurn", kAxisX, UpStillDown(99, 1), 1, "x~"},
    // Four places and no end: neither.
    {"AFewValuesNoEnd", kAxisY, {33000, 34000, 33000, 32767}, 3, nullptr},
    // A one-step tremble where the axis rests starts no turn, and where it
    // stopped ends one all the same (the turn down after it comes too
    // late); neither adds a place: three places with an end and a tremble
    // at it, and at the rest, are still the ends.
    {"TrembleBeforeTheTurn", kAxisX, TrembleThen(100 * kStep256, 300, Steps256(100, 2, 7)), 1,
     "x~"},
    {"TrembleAfterTheTurn", kAxisX, ThenTremble(Steps256(100, 2, 8), 150, Steps256(116, -2, 12)), 1,
     "x~"},
    {"TrembleAtTheEnd", kAxisY, ThenTremble({50000, 50000, 65535}, 150), 1, "y"},
    {"TrembleAtTheRest", kAxisY,
     ThenTremble(TrembleThen(32767, 200, {50000, 50000, 65535, 65535, 32767}), 150), 1, "y"},
    // A turn of one step every other sample: every second step a motion.
    {"SlowTurnOfSingleSteps", kAxisX, Steps256(100, 1, 14), 2, "x~"},
    {"SlowTurnOfSingleStepsTooShort", kAxisX, Steps256(100, 1, 13), 2, nullptr},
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

const std::string kLongCode = std::string(180, '0') + kOlderCode;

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
    // Full-width commas, as the input method types them, make a code too,
    // never a delay argument: here 1P's, not valid, between two delays.
    {"FullWidthCommas",
     {"5",
      "4\x81\x43"
      "7\x81\x43"
      "3",
      "3"},
     InvalidCodeAnd({}),
     5,
     3,
     " 5 3"},
    {"IdeographicCommas",
     {"4\x81\x41"
      "7\x81\x41"
      "3"},
     InvalidCodeAnd(kUsage),
     0,
     0,
     ""},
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
                LearningOutput(kOlderCode, c.nextTime) + StartLines();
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
