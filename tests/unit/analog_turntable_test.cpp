// spintap-analog through the whole program: the turntable read from the
// platter's position on the X axis, and the keys on buttons 1 to 7, 10 and
// 9. Each row says what the controllers show cycle by cycle and which key
// events must come in which cycle.
#include "controller_layout.h"
#include "conversion_loop.h"
#include "fixture.h"
#include "named_cases.h"
#include "platter.h"
#include "readings.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name

// One step of a 256-step axis.
constexpr DWORD kStep = 257;
constexpr DWORD kCentre = 32767;

// The platter at position x, the Y axis centred, no button held.
Reading AtX(DWORD x) {
    return Reading{true, 0, x, kCentre};
}

// The platter at x with the Y axis at y.
Reading AtXY(DWORD x, DWORD y) {
    return Reading{true, 0, x, y};
}

// 1P's platter moves; 2P shows nothing.
Shows P1(int cycle, Reading reading) {
    return Shows{cycle, reading, kNothing};
}

// From `cycle` on, 1P's platter goes `step` units (a signed count) every
// `every` cycles, `moves` times, from `from`.
std::vector<Shows> Turn(int cycle, DWORD from, int step, int every, int moves) {
    std::vector<Shows> rows;
    for (int i = 0; i <= moves; ++i) {
        const DWORD x = static_cast<DWORD>((static_cast<int>(from) + i * step + 65536) % 65536);
        rows.push_back(P1(cycle + i * every, AtX(x)));
    }
    return rows;
}

// 1P's platter goes back and forth by one step in every cycle, round the
// circle where it passes 65535.
std::vector<Shows> Tremble(int cycles, DWORD at) {
    std::vector<Shows> rows;
    for (int c = 1; c <= cycles; ++c) {
        rows.push_back(P1(c, AtX(c % 2 == 0 ? (at + kStep) % 65536 : at)));
    }
    return rows;
}

// 1P's platter between steps 255 and 0 of a 256-step axis, one step apart
// across the wrap, in every cycle.
std::vector<Shows> TrembleAcrossTheWrap(int cycles) {
    std::vector<Shows> rows;
    for (int c = 1; c <= cycles; ++c) {
        rows.push_back(P1(c, AtX(c % 2 == 0 ? 0 : 65535)));
    }
    return rows;
}

// From `cycle` on, 1P's platter on an axis of `steps` steps (step s reads
// s * 65535 / (steps - 1), on a 256-step axis s * 257) goes one step every
// |every| cycles, up (every > 0) or down, `moves` times, from step `from`.
std::vector<Shows> SlowTurn(int steps, int cycle, int from, int every, int moves) {
    std::vector<Shows> rows;
    const int direction = every > 0 ? 1 : -1;
    for (int i = 0; i <= moves; ++i) {
        const int step = (from + direction * i + steps) % steps;
        rows.push_back(
            P1(cycle + i * every * direction, AtX(static_cast<DWORD>(step * 65535 / (steps - 1)))));
    }
    return rows;
}

// After a motion in cycle 2, a one-step tremble about the new position
// until cycle 110.
std::vector<Shows> TurnThenTremble() {
    std::vector<Shows> rows = {P1(1, AtX(10000)), P1(2, AtX(10600))};
    for (int c = 3; c <= 110; ++c) {
        rows.push_back(P1(c, AtX(c % 2 == 0 ? 10600 : 10600 + kStep)));
    }
    return rows;
}

struct TurntableCase {
    const char* name;
    std::vector<std::string> args;
    int cycles;
    std::vector<Shows> timeline;
    std::vector<KeyEvent> expected;
    std::string loopConsole = "";
    bool player2Assigned = true;
};

const TurntableCase kTurntableCases[] = {
    // Where the platter happens to rest is no motion, wherever it is.
    {"FirstSampleSendsNothing", {}, 5, {P1(1, AtX(60000))}, {}},
    {"FirstSampleAtZeroSendsNothing", {}, 5, {P1(1, AtX(0))}, {}},
    // One step every 10 samples: the second step counts (514 units), and
    // each second step after it comes before the hold of 100 runs out.
    {"SlowTurnKeepsTheKeyDown",
     {},
     150,
     Turn(1, 10 * kStep, static_cast<int>(kStep), 10, 12),
     {{21, 'W', Press}, {kEnd, 'W', Release}}},
    {"SlowTurnDownKeepsTheKeyDown",
     {},
     150,
     Turn(1, 200 * kStep, -static_cast<int>(kStep), 10, 12),
     {{21, 'Q', Press}, {kEnd, 'Q', Release}}},
    {"OneStepTrembleSendsNothing", {}, 60, Tremble(60, 100 * kStep), {}},
    // Steps 255 and 0 of a 256-step axis are one step apart, as any two.
    {"TrembleAcrossTheWrapSendsNothing", {}, 60, TrembleAcrossTheWrap(60), {}},
    // A press is measured from where the platter came to rest: 511 units do
    // not count, one more does.
    {"CountsFromWhereItCameToRest",
     {},
     5,
     {P1(1, AtX(1000)), P1(2, AtX(1511)), P1(3, AtX(1512))},
     {{3, 'W', Press}, {kEnd, 'W', Release}}},
    {"CountsFromWhereItCameToRestDown",
     {},
     5,
     {P1(1, AtX(1512)), P1(2, AtX(1001)), P1(3, AtX(1000))},
     {{3, 'Q', Press}, {kEnd, 'Q', Release}}},
    // Steps 254, 255, 0, 1: 65535 to 0 is one step, as any other, so the
    // turn counts at step 0, two steps from step 254.
    {"UpThroughTheWrap",
     {},
     6,
     {P1(1, AtX(254 * kStep)), P1(2, AtX(65535)), P1(3, AtX(0)), P1(4, AtX(kStep))},
     {{3, 'W', Press}, {kEnd, 'W', Release}}},
    {"DownThroughTheWrap",
     {},
     6,
     {P1(1, AtX(kStep)), P1(2, AtX(0)), P1(3, AtX(65535)), P1(4, AtX(254 * kStep))},
     {{3, 'Q', Press}, {kEnd, 'Q', Release}}},
    // A turn of one step every 40 samples across the wrap: each second step
    // comes before the hold runs out, also the one through 65535 to 0, and
    // the key stays down to the end.
    {"SlowTurnAcrossTheWrapKeepsTheKeyDown",
     {},
     400,
     SlowTurn(256, 1, 250, 40, 9),
     {{81, 'W', Press}, {kEnd, 'W', Release}}},
    {"SlowTurnDownAcrossTheWrapKeepsTheKeyDown",
     {},
     400,
     SlowTurn(256, 1, 4, -40, 9),
     {{81, 'Q', Press}, {kEnd, 'Q', Release}}},
    // A 1024-step axis (step s reads s * 65535 / 1023): its step, 64 units,
    // is measured from the samples, so 65535 to 0 is one step there too.
    // Eight steps make a motion, the eighth here the one across the wrap.
    {"SlowTurnOf1024StepsAcrossTheWrap",
     {},
     200,
     SlowTurn(1024, 1, 1016, 10, 20),
     {{81, 'W', Press}, {kEnd, 'W', Release}}},
    // Exactly half the circle (32896 units on a 256-step axis) is low.
    {"HalfTheCircleIsLow",
     {},
     4,
     {P1(1, AtX(0)), P1(2, AtX(128 * kStep))},
     {{2, 'Q', Press}, {kEnd, 'Q', Release}}},
    // The shortest way round: from step 1 to step 250 is down through 0.
    {"ShortestWayRound",
     {},
     4,
     {P1(1, AtX(kStep)), P1(2, AtX(250 * kStep))},
     {{2, 'Q', Press}, {kEnd, 'Q', Release}}},
    // The circle is 65535 + s units, s the axis's step: 257 until a smaller
    // move between two good samples is seen. From 65435 up round to 155 is
    // 100 + 257 + 155 = 512 units, a motion; to 154 it is not (the turn to
    // 666 after it is).
    {"StepIs257UntilASmallerMoveIsSeen",
     {},
     4,
     {P1(1, AtX(65435)), P1(2, AtX(155))},
     {{2, 'W', Press}, {kEnd, 'W', Release}}},
    {"StepIsNoMoreThan257UntilASmallerMoveIsSeen",
     {},
     4,
     {P1(1, AtX(65435)), P1(2, AtX(154)), P1(3, AtX(666))},
     {{3, 'W', Press}, {kEnd, 'W', Release}}},
    // A first move of 257 or more is not the step: after 300 units up, a
    // turn down to 65300, and 65300 to 0 is 492 units round a circle of
    // 65792, no motion (round one of 65835 it would be).
    {"FirstMoveIsNotTheStepUnlessBelow257",
     {},
     110,
     {P1(1, AtX(10000)), P1(2, AtX(10300)), P1(3, AtX(65300)), P1(4, AtX(0))},
     {{3, 'Q', Press}, {104, 'Q', Release}}},
    // The step, 64 here, is kept over a still sample: from 65088 to 0 is
    // 511 units on the circle of 65599, no motion, and 575 to 64.
    {"StillSampleKeepsTheStep",
     {},
     7,
     {P1(1, AtX(65088)), P1(2, AtX(65152)), P1(4, AtX(0)), P1(5, AtX(64))},
     {{5, 'W', Press}, {kEnd, 'W', Release}}},
    // The step is updated before the sample that shows it is measured: 0
    // to 20 shows a step of 20, so from 65300 to 20 is 275 units on the
    // circle of 65555, no motion (512 on the circle of 65792), and 787 to
    // 532.
    {"StepUpdatedBeforeTheSampleIsMeasured",
     {},
     6,
     {P1(1, AtX(65300)), P1(2, AtX(0)), P1(3, AtX(20)), P1(4, AtX(532))},
     {{4, 'W', Press}, {kEnd, 'W', Release}}},
    // A failed sample forgets the position but keeps the step: after it,
    // from 65235 to 0 is 364 units on the circle of 65599, no motion (557
    // on the circle of 65792), and 564 to 200.
    {"FailedSampleKeepsTheStep",
     {},
     8,
     {P1(1, AtX(10000)), P1(2, AtX(10064)), P1(3, kFails), P1(4, AtX(65235)), P1(5, AtX(0)),
      P1(6, AtX(200))},
     {{6, 'W', Press}, {kEnd, 'W', Release}},
     "Error\nError\n"},
    // Released before the other key is pressed, in the same cycle.
    {"TurnTheOtherWay",
     {},
     8,
     {P1(1, AtX(10000)), P1(2, AtX(10600)), P1(5, AtX(10000))},
     {{2, 'W', Press}, {5, 'W', Release}, {5, 'Q', Press}, {kEnd, 'Q', Release}}},
    // Motion in cycle 2, none after: held in cycles 2 to 102, let go in the
    // 101st sample without motion.
    {"HoldEndsOnThe101stSampleWithoutMotion",
     {},
     110,
     {P1(1, AtX(10000)), P1(2, AtX(10600))},
     {{2, 'W', Press}, {103, 'W', Release}}},
    // A one-step tremble while held: its first step up, the held way, counts
    // and starts the hold again; its returns, and its steps back up to
    // where that one left the platter, do not: up 101 samples after it.
    {"TrembleDoesNotLengthenTheHold",
     {},
     110,
     TurnThenTremble(),
     {{2, 'W', Press}, {104, 'W', Release}}},
    {"MotionDuringTheHoldStartsItAgain",
     {},
     160,
     {P1(1, AtX(10000)), P1(2, AtX(10600)), P1(50, AtX(11200))},
     {{2, 'W', Press}, {151, 'W', Release}}},
    // Every step of a press comes within the hold of the one before: two
    // one-step nudges 100 samples apart press, 101 apart do not. In cycle
    // 110 the platter came to rest at step 41, the start from then on: the
    // step to 43 in cycle 150 is two from it.
    {"NudgesTheHoldApartPress",
     {},
     215,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(110, AtX(42 * kStep))},
     {{110, 'W', Press}, {211, 'W', Release}}},
    {"NudgesOneSampleMoreApartDoNotPress",
     {},
     160,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(111, AtX(42 * kStep)),
      P1(150, AtX(43 * kStep))},
     {{150, 'W', Press}, {kEnd, 'W', Release}}},
    // A move of 256 units (a step) keeps the platter from coming to rest:
    // back to 10000 in cycle 105, it is at rest from 205, and 10512 in 150
    // is two steps from the start. 255 units do not: at rest from cycle 110
    // at 10001, from where 10512 is 511 units.
    {"AMoveOfAStepPutsOffTheRest",
     {},
     160,
     {P1(1, AtX(10000)), P1(10, AtX(10256)), P1(105, AtX(10000)), P1(150, AtX(10512))},
     {{150, 'W', Press}, {kEnd, 'W', Release}}},
    {"AMoveOfLessThanAStepDoesNot",
     {},
     160,
     {P1(1, AtX(10000)), P1(10, AtX(10256)), P1(105, AtX(10001)), P1(150, AtX(10512))},
     {}},
    // A slow, even scratch, one step every 60 samples: pressed at its second
    // step, held by every step after it, up 101 samples after the last.
    {"SlowEvenScratchIsHeldThrough",
     {},
     600,
     Turn(1, 100 * kStep, static_cast<int>(kStep), 60, 8),
     {{121, 'W', Press}, {582, 'W', Release}}},
    {"SlowEvenScratchDownAcrossTheWrapIsHeldThrough",
     {},
     600,
     SlowTurn(256, 1, 3, -60, 8),
     {{121, 'Q', Press}, {582, 'Q', Release}}},
    // Held, one step the held way across the wrap keeps the key down.
    {"StepAcrossTheWrapWhileHeldCounts",
     {},
     170,
     {P1(1, AtX(253 * kStep)), P1(2, AtX(65535)), P1(60, AtX(0))},
     {{2, 'W', Press}, {161, 'W', Release}}},
    {"StepDownAcrossTheWrapWhileHeldCounts",
     {},
     170,
     {P1(1, AtX(2 * kStep)), P1(2, AtX(0)), P1(60, AtX(65535))},
     {{2, 'Q', Press}, {161, 'Q', Release}}},
    // Held through the 100 samples after a counted move: a step in the
    // 101st keeps the key down; in the 102nd it comes after the key went
    // up, one step from where the platter then was, no press.
    {"StepInThe101stSampleWhileHeldCounts",
     {},
     210,
     {P1(1, AtX(10000)), P1(2, AtX(10514)), P1(103, AtX(10771))},
     {{2, 'W', Press}, {204, 'W', Release}}},
    {"StepInThe102ndSampleDoesNot",
     {},
     210,
     {P1(1, AtX(10000)), P1(2, AtX(10514)), P1(104, AtX(10771))},
     {{2, 'W', Press}, {103, 'W', Release}}},
    // Held, two steps back from where the last counted move left the
    // platter turn the key round: one step back is not yet, the next one
    // is; 512 units back turn it, 511 do not.
    {"TurnsRoundAtTheSecondStepBack",
     {},
     12,
     {P1(1, AtX(10000)), P1(2, AtX(10514)), P1(5, AtX(10257)), P1(8, AtX(10000))},
     {{2, 'W', Press}, {8, 'W', Release}, {8, 'Q', Press}, {kEnd, 'Q', Release}}},
    {"TurnsRoundAt512UnitsBack",
     {},
     8,
     {P1(1, AtX(10000)), P1(2, AtX(10514)), P1(5, AtX(10002))},
     {{2, 'W', Press}, {5, 'W', Release}, {5, 'Q', Press}, {kEnd, 'Q', Release}}},
    {"DoesNotTurnRoundAt511UnitsBack",
     {},
     110,
     {P1(1, AtX(10000)), P1(2, AtX(10514)), P1(5, AtX(10003))},
     {{2, 'W', Press}, {103, 'W', Release}}},
    // A failed sample in the middle of a motion: the step before it is
    // forgotten, and the press needs two steps from the next good sample.
    {"FailedSampleInTheMiddleOfAMotion",
     {},
     30,
     {P1(1, AtX(10000)), P1(10, AtX(10257)), P1(20, kFails), P1(21, AtX(10514)), P1(22, AtX(10771)),
      P1(23, AtX(11028))},
     {{23, 'W', Press}, {kEnd, 'W', Release}},
     "Error\nError\n"},
    // The turntable delay: down 3 samples after the motion began, up as
    // soon as the hold ends.
    {"TurntableDelay",
     {"3"},
     110,
     {P1(1, AtX(10000)), P1(2, AtX(10600))},
     {{5, 'W', Press}, {103, 'W', Release}}},
    {"TurntableDelayCountsTheOtherWayAnew",
     {"2"},
     20,
     {P1(1, AtX(10000)), P1(2, AtX(10600)), P1(10, AtX(10000))},
     {{4, 'W', Press}, {10, 'W', Release}, {12, 'Q', Press}, {kEnd, 'Q', Release}}},
    // A failed sample lets go at once and forgets the position: the next
    // good one, far away, is a new start, and only the motion after
    // it counts.
    {"FailedSampleForgetsThePosition",
     {},
     10,
     {P1(1, AtX(10000)), P1(2, AtX(10600)), P1(5, kFails), P1(6, AtX(40000)), P1(8, AtX(40600))},
     {{2, 'W', Press}, {5, 'W', Release}, {8, 'W', Press}, {kEnd, 'W', Release}},
     "Error\nError\n"},
    {"FailedSampleForgetsThePositionWithADelay",
     {"2"},
     12,
     {P1(1, AtX(10000)), P1(2, AtX(10600)), P1(5, kFails), P1(6, AtX(40000)), P1(8, AtX(39400))},
     {{4, 'W', Press}, {5, 'W', Release}, {10, 'Q', Press}, {kEnd, 'Q', Release}},
     "Error\nError\n"},
    // 2P keeps a platter and a hold of its own: 'O' low, 'P' high.
    {"Player2OnItsOwnState",
     {},
     110,
     {{1, AtX(10000), AtX(50000)},
      {2, AtX(10600), AtX(50000)},
      {3, AtX(10600), AtX(49400)},
      {6, AtX(10600), AtX(50000)}},
     {{2, 'W', Press},
      {3, 'O', Press},
      {6, 'O', Release},
      {6, 'P', Press},
      {103, 'W', Release},
      {107, 'P', Release}}},
    {"Player2HighAndLow",
     {},
     8,
     {{1, kNothing, AtX(100)}, {2, kNothing, AtX(65000)}, {4, kNothing, AtX(100)}},
     {{2, 'O', Press}, {4, 'O', Release}, {4, 'P', Press}, {kEnd, 'P', Release}}},
    // Only dwXpos: the Y axis at its ends moves nothing, and a turn up
    // with the Y axis at 0 is still high.
    {"YAxisNeverMatters",
     {},
     10,
     {P1(1, AtXY(10000, 0)), P1(2, AtXY(10000, 65535)), P1(3, AtXY(10000, 0)),
      P1(4, AtXY(10000, 65535)), P1(5, AtXY(10600, 0))},
     {{5, 'W', Press}, {kEnd, 'W', Release}}},
    // Without 2P, 2P's controller is never read.
    {"Player2LeftOut",
     {},
     5,
     {{1, AtX(10000), AtX(100)}, {2, AtX(10600), AtX(65000)}},
     {{2, 'W', Press}, {kEnd, 'W', Release}},
     "",
     false},
};

class AnalogTurntable : public ConverterTest,
                        public ::testing::WithParamInterface<TurntableCase> {};

TEST_P(AnalogTurntable, SendsTheTurntableKeys) {
    const TurntableCase& c = GetParam();
    Scenario s = Cycles(c.cycles, c.timeline, c.args);
    s.program = Program::SpintapAnalog;
    s.player2Assigned = c.player2Assigned;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ(c.loopConsole, run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(Analog, AnalogTurntable, ::testing::ValuesIn(kTurntableCases), ByName());

// A feel of the player's own: the steps T a press needs and the hold H.
// The conversion runs with spintap-analog's layout and each player's feel in
// its settings, the controllers showing the rows cycle by cycle; the key
// events are those the system gets.
struct FeelCase {
    const char* name;
    spintap::PlatterFeel feel1P;
    spintap::PlatterFeel feel2P;
    int cycles;
    std::vector<Shows> timeline;
    std::vector<KeyEvent> expected;
    std::int32_t turntableDelay = 0;
};

constexpr spintap::PlatterFeel Feel(std::int32_t steps, std::int32_t hold) {
    return spintap::PlatterFeel{steps, hold};
}

const spintap::PlatterFeel kDefault{};

const FeelCase kFeelCases[] = {
    // Three steps: three nudges, each 100 samples after the one before,
    // press; with the third one sample later they do not. The platter came
    // to rest at step 42 in cycle 210: from there 44 is two steps, 45 three.
    {"Steps3NudgesTheHoldApartPress",
     Feel(3, 100),
     kDefault,
     320,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(110, AtX(42 * kStep)),
      P1(210, AtX(43 * kStep))},
     {{210, 'W', Press}, {311, 'W', Release}}},
    {"Steps3NudgesOneSampleMoreApartDoNotPress",
     Feel(3, 100),
     kDefault,
     310,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(110, AtX(42 * kStep)),
      P1(211, AtX(43 * kStep)), P1(260, AtX(44 * kStep)), P1(300, AtX(45 * kStep))},
     {{300, 'W', Press}, {kEnd, 'W', Release}}},
    // 768 units press, 767 do not; and two steps back do not turn the key
    // round, three do.
    {"Steps3Press768Units",
     Feel(3, 100),
     kDefault,
     6,
     {P1(1, AtX(10000)), P1(2, AtX(10767)), P1(3, AtX(10768))},
     {{3, 'W', Press}, {kEnd, 'W', Release}}},
    {"Steps3TurnRoundAtTheThirdStepBack",
     Feel(3, 100),
     kDefault,
     12,
     {P1(1, AtX(10000)), P1(2, AtX(10771)), P1(5, AtX(10257)), P1(8, AtX(10000))},
     {{2, 'W', Press}, {8, 'W', Release}, {8, 'Q', Press}, {kEnd, 'Q', Release}}},
    // One step: 256 units press and turn the key round, 255 do not.
    {"Steps1OneStepPressesAndTurnsRound",
     Feel(1, 100),
     kDefault,
     8,
     {P1(1, AtX(10000)), P1(2, AtX(10255)), P1(3, AtX(10256)), P1(5, AtX(10001)),
      P1(6, AtX(10000))},
     {{3, 'W', Press}, {6, 'W', Release}, {6, 'Q', Press}, {kEnd, 'Q', Release}}},
    // Eight steps, the most: 2048 units press, 2047 do not.
    {"Steps8Press2048Units",
     Feel(8, 100),
     kDefault,
     6,
     {P1(1, AtX(10000)), P1(2, AtX(12047)), P1(3, AtX(12048))},
     {{3, 'W', Press}, {kEnd, 'W', Release}}},
    // A hold of 10: up in the 11th sample after the last move; nudges 10
    // samples apart press, 11 apart do not.
    {"Hold10EndsInThe11thSample",
     Feel(2, 10),
     kDefault,
     20,
     {P1(1, AtX(10000)), P1(2, AtX(10514))},
     {{2, 'W', Press}, {13, 'W', Release}}},
    {"Hold10NudgesTheHoldApartPress",
     Feel(2, 10),
     kDefault,
     40,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(20, AtX(42 * kStep))},
     {{20, 'W', Press}, {31, 'W', Release}}},
    {"Hold10NudgesOneSampleMoreApartDoNotPress",
     Feel(2, 10),
     kDefault,
     40,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(21, AtX(42 * kStep))},
     {}},
    // A hold of 500, the longest.
    {"Hold500EndsInThe501stSample",
     Feel(2, 500),
     kDefault,
     510,
     {P1(1, AtX(10000)), P1(2, AtX(10514))},
     {{2, 'W', Press}, {503, 'W', Release}}},
    {"Hold500NudgesTheHoldApartPress",
     Feel(2, 500),
     kDefault,
     1020,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(510, AtX(42 * kStep))},
     {{510, 'W', Press}, {1011, 'W', Release}}},
    {"Hold500NudgesOneSampleMoreApartDoNotPress",
     Feel(2, 500),
     kDefault,
     1020,
     {P1(1, AtX(40 * kStep)), P1(10, AtX(41 * kStep)), P1(511, AtX(42 * kStep))},
     {}},
    // Each player's platter has its own feel: the same turn, a step in each
    // of cycles 2 to 4, presses 1P's key at the first step (one step, hold
    // 10) and 2P's at the third (three steps, hold 500).
    {"EachPlayerItsOwnFeel",
     Feel(1, 10),
     Feel(3, 500),
     510,
     {{1, AtX(10000), AtX(10000)},
      {2, AtX(10257), AtX(10257)},
      {3, AtX(10514), AtX(10514)},
      {4, AtX(10771), AtX(10771)}},
     {{2, 'W', Press}, {4, 'P', Press}, {15, 'W', Release}, {505, 'P', Release}}},
    // The turntable delay holds the press back as with any feel; the
    // release comes at once.
    {"TurntableDelayWithAFeel",
     Feel(3, 10),
     kDefault,
     20,
     {P1(1, AtX(10000)), P1(2, AtX(10771))},
     {{4, 'W', Press}, {13, 'W', Release}},
     2},
};

class PlatterFeelTest : public ConverterTest, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(PlatterFeelTest, SendsTheTurntableKeys) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }
    const FeelCase& c = GetParam();
    constexpr UINT k1P = 0;
    constexpr UINT k2P = 1;
    standin::script().joystick = [&c](UINT id) {
        return ShownAt(c.timeline, standin::Cycle() + 1, id == k1P);
    };
    standin::script().consoleKey = [&c] { return standin::Cycle() >= c.cycles; };

    spintap::ConversionSettings settings{};
    settings.controllers = {k1P, k2P};
    settings.turntableDelay = c.turntableDelay;
    settings.keyDelay = 0;
    settings.layouts[0] = settings.layouts[1] = spintap::kAnalogLayout;
    settings.feels[0] = c.feel1P;
    settings.feels[1] = c.feel2P;
    settings.player1Step = nullptr;
    spintap::PlayerOutputState outputs[spintap::kPlayerCount] = {};
    spintap::ConversionLoop(settings, outputs);
    spintap::ReleaseHeldKeys(outputs);

    EXPECT_TRUE(SameEvents(c.expected, KeyEventsSoFar()));
    EXPECT_EQ("", standin::Console());
}

INSTANTIATE_TEST_SUITE_P(Analog, PlatterFeelTest, ::testing::ValuesIn(kFeelCases), ByName());

// What a controller of today's kind shows, held from the first cycle on by
// both players, and the keys it must give. The X axis resting anywhere, 0
// included, is no turn; the Y axis is read for nothing.
struct KeyCase {
    const char* name;
    Reading held;
    int key1P; // 0: no key
    int key2P;
};

const KeyCase kKeyCases[] = {
    {"Button1", Buttons({1}), 'Z', 'B'},   {"Button2", Buttons({2}), 'S', 'H'},
    {"Button3", Buttons({3}), 'X', 'N'},   {"Button4", Buttons({4}), 'D', 'J'},
    {"Button5", Buttons({5}), 'C', 'M'},   {"Button6", Buttons({6}), 'F', 'K'},
    {"Button7", Buttons({7}), 'V', 0xBC},  {"Button10", Buttons({10}), 0x0D, 0x09},
    {"Button9", Buttons({9}), 0x08, 0x1B}, {"Button8", Buttons({8}), 0, 0},
    {"Button11", Buttons({11}), 0, 0},     {"Button12", Buttons({12}), 0, 0},
    {"YAxisAt0", AtXY(kCentre, 0), 0, 0},  {"YAxisAt65535", AtXY(kCentre, 65535), 0, 0},
    {"XAxisRestingAt0", AtX(0), 0, 0},     {"XAxisRestingAt65535", AtX(65535), 0, 0},
};

class AnalogKeys : public ConverterTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AnalogKeys, EachSourceToItsKey) {
    const KeyCase& c = GetParam();
    Scenario s = Cycles(3, {{1, c.held, c.held}});
    s.program = Program::SpintapAnalog;
    const RunResult run = RunProgram(s);
    std::vector<KeyEvent> expected;
    if (c.key1P != 0) {
        expected = {{1, c.key1P, Press},
                    {1, c.key2P, Press},
                    {kEnd, c.key1P, Release},
                    {kEnd, c.key2P, Release}};
    }
    EXPECT_TRUE(SameEvents(expected, run.events));
    EXPECT_EQ("", run.loopConsole);
}

INSTANTIATE_TEST_SUITE_P(Analog, AnalogKeys, ::testing::ValuesIn(kKeyCases), ByName());

// All nine together, with the key delay: pressed in the third cycle, in
// input-index order, 1P before 2P.
TEST_F(ConverterTest, AnalogKeysAllNineWithTheKeyDelay) {
    const Reading all = Buttons({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Scenario s = Cycles(4, {{1, all, kNothing}, {2, all, all}}, {"0", "1"});
    s.program = Program::SpintapAnalog;
    const RunResult run = RunProgram(s);
    const int keys1P[] = {'Z', 'S', 'X', 'D', 'C', 'F', 'V', 0x0D, 0x08};
    const int keys2P[] = {'B', 'H', 'N', 'J', 'M', 'K', 0xBC, 0x09, 0x1B};
    std::vector<KeyEvent> expected;
    for (const int vk : keys1P) {
        expected.push_back({2, vk, Press});
    }
    for (const int vk : keys2P) {
        expected.push_back({3, vk, Press});
    }
    for (int i = 0; i < 9; ++i) {
        expected.push_back({kEnd, keys1P[i], Release});
        expected.push_back({kEnd, keys2P[i], Release});
    }
    EXPECT_TRUE(SameEvents(expected, run.events));
}

// The same run in spintap and in spintap-analog prints the same bytes:
// arguments, assignment, start messages and the failed samples' lines.
TEST_F(ConverterTest, AnalogPrintsWhatSpintapPrints) {
    const std::vector<Shows> timeline = {{1, AtX(10000), kNothing},
                                         {3, kFails, kFails},
                                         {5, AtX(10600), kFails},
                                         {7, kNothing, kNothing}};
    const std::vector<std::vector<std::string>> argumentLists = {
        {}, {"7"}, {"x", "2"}, {"1", "2", "3"}};
    for (const std::vector<std::string>& args : argumentLists) {
        Scenario s = Cycles(8, timeline, args);
        const std::string spintapConsole = RunProgram(s).console;
        standin::Reset();
        s.program = Program::SpintapAnalog;
        const RunResult analog = RunProgram(s);
        EXPECT_EQ(spintapConsole, analog.console) << args.size() << " arguments";
        EXPECT_NE(std::string::npos, analog.loopConsole.find("Error\n"));
        standin::Reset();
    }
}

} // namespace
