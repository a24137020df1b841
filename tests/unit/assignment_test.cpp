// Finding the 1P and 2P controllers: which id each gets, the exact console
// bytes of each stage, and how the scans and waits sample the ids.
#include "assignment.h"
#include "console_texts.h"
#include "fixture.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using spintap::ControllerPair;
using standin::CallKind;

const Reading kPress = Buttons({1});

// What id shows at a sample, given how far the assignment has come.
using Answer = std::function<Reading(UINT id, AssignmentStage stage)>;

ControllerPair Assign(const Answer& answer) {
    standin::script().joystick = [answer](UINT id) { return answer(id, CurrentAssignmentStage()); };
    ControllerPair pair{-1, -1}; // as the entry hands it over
    spintap::AssignControllers(pair);
    return pair;
}

std::string DebugLine(int id) {
    return " OK!\n(debug)CntrID=" + std::to_string(id) + "\n\n";
}

std::string OneStageOutput(int player1Id) {
    return ShiftJis(kSetUp1PText) + ShiftJis(kPress1PText) + DebugLine(player1Id) +
           ShiftJis(kReleaseAllText) + ShiftJis(kReleaseAllText);
}

// One full pass of a wait or an unsuccessful scan over `count` ids.
std::vector<std::string> Pass(UINT count) {
    std::vector<std::string> trace;
    for (UINT id = 0; id < count; ++id) {
        trace.push_back("joyGetNumDevs()=" + std::to_string(count));
        trace.push_back("joyGetPosEx(" + std::to_string(id) + ")");
    }
    trace.push_back("joyGetNumDevs()=" + std::to_string(count));
    return trace;
}

void Append(std::vector<std::string>& trace, const std::vector<std::string>& more) {
    trace.insert(trace.end(), more.begin(), more.end());
}

// Calls after the n-th printf (0 the first).
std::size_t AfterPrint(int n) {
    std::size_t at = FindCall(CallKind::Print);
    for (int i = 0; i < n; ++i) {
        at = FindCall(CallKind::Print, at + 1);
    }
    return at + 1;
}

std::size_t AfterLastPrint() {
    std::size_t after = 0;
    for (std::size_t i = 0; i < standin::Calls().size(); ++i) {
        if (standin::Calls()[i].kind == CallKind::Print) {
            after = i + 1;
        }
    }
    return after;
}

// Controllers on ids 2 and 5 of 16, where no other id answers: 1P presses
// from its third sample on, so the scan sleeps after two empty passes.
TEST_F(ConverterTest, TwoControllersOnIds2And5) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const ControllerPair pair = Assign([](UINT id, AssignmentStage stage) {
        if (id != 2 && id != 5) {
            return kFails;
        }
        const bool presses =
            (stage == AssignmentStage::Player1Press && id == 2 && standin::Samples(2) >= 3) ||
            (stage == AssignmentStage::Player2Press && id == 5);
        return presses ? kPress : kNothing;
    });
    EXPECT_EQ(2, pair.player1);
    EXPECT_EQ(5, pair.player2);
    EXPECT_EQ(AssignmentOutput(2, 5), standin::Console()); // failed samples print nothing

    // The 1P scan: the count asked before every id, 3 ms after a pass
    // without a press, and the lowest pressed id ends it.
    std::vector<std::string> scan = Pass(16);
    scan.push_back("Sleep(3)");
    Append(scan, Pass(16));
    scan.push_back("Sleep(3)");
    Append(scan, {"joyGetNumDevs()=16", "joyGetPosEx(0)", "joyGetNumDevs()=16", "joyGetPosEx(1)",
                  "joyGetNumDevs()=16", "joyGetPosEx(2)", "printf"});
    EXPECT_EQ(scan, CallTrace(AfterPrint(1), AfterPrint(2)));
}

// Through the whole program: the loop samples the ids assigned, each for its
// player.
TEST_F(ConverterTest, AssignedIdsServeTheirPlayers) {
    Scenario s;
    s.player1Id = 5;
    s.player2Id = 2;
    s.cycles = 2;
    s.timeline = {{1, Held({0}), Held({1})}, {2, kNothing, kNothing}};
    const RunResult run = RunProgram(s);
    EXPECT_TRUE(SameEvents({{1, 'Z', Press}, {1, 'H', Press}, {2, 'Z', Release}, {2, 'H', Release}},
                           run.events));
    EXPECT_EQ(UsageLines() + DelayLines(0, 0) + AssignmentOutput(5, 2) + StartLines(), run.console);
}

struct StageCase {
    const char* name;
    std::set<UINT> pressed1P; // ids showing a press in the 1P stage
    std::set<UINT> pressed2P; // in the 2P stage
    int player1;
    int player2;
};

const StageCase kStageCases[] = {
    {"OtherControllerFor2P", {2}, {5}, 2, 5},      {"1PPressLeaves2POut", {2}, {2}, 2, -1},
    {"LowestOfTwoFor1P", {7, 3}, {9}, 3, 9},       {"TogetherWith1PLower", {2}, {2, 5}, 2, -1},
    {"TogetherWithOtherLower", {5}, {2, 5}, 5, 2},
};

class Stages : public ConverterTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(Stages, LowestPressedIdWins) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const StageCase& c = GetParam();
    const ControllerPair pair = Assign([&c](UINT id, AssignmentStage stage) {
        const bool presses =
            (stage == AssignmentStage::Player1Press && c.pressed1P.count(id) != 0) ||
            (stage == AssignmentStage::Player2Press && c.pressed2P.count(id) != 0);
        return presses ? kPress : kNothing;
    });
    EXPECT_EQ(c.player1, pair.player1);
    EXPECT_EQ(c.player2, pair.player2);
    EXPECT_EQ(AssignmentOutput(c.player1, c.player2), standin::Console());
}

INSTANTIATE_TEST_SUITE_P(Assignment, Stages, ::testing::ValuesIn(kStageCases), ByName());

// Any of the 32 buttons assigns a controller, also those the conversion
// ignores.
TEST_F(ConverterTest, AnyButtonAssigns) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    for (const int button : {1, 6, 11, 32}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        standin::Reset();
        const ControllerPair pair = Assign([button](UINT id, AssignmentStage stage) {
            const bool presses = (stage == AssignmentStage::Player1Press && id == 4) ||
                                 (stage == AssignmentStage::Player2Press && id == 6);
            return presses ? Buttons({button}) : kNothing;
        });
        EXPECT_EQ(4, pair.player1);
        EXPECT_EQ(6, pair.player2);
    }
}

// The X axis at 0 (a key in the conversion) and the turntable at either end
// neither assign a controller nor hold up a wait.
TEST_F(ConverterTest, AxesAloneAssignNothing) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const ControllerPair pair = Assign([](UINT id, AssignmentStage stage) {
        if (id == 1) {
            return Held({6}) + (standin::Samples(1) % 2 == 0 ? kLow : kHigh);
        }
        const bool presses =
            id == 3 && ((stage == AssignmentStage::Player1Press && standin::Samples(3) >= 4) ||
                        stage == AssignmentStage::Player2Press);
        return presses ? kPress : kNothing;
    });
    EXPECT_EQ(3, pair.player1);
    EXPECT_EQ(-1, pair.player2);
    EXPECT_EQ(AssignmentOutput(3, -1), standin::Console());
}

// With one id there is no 2P stage: the release prompt and the wait come
// twice, and the second wait ends after its first pass.
TEST_F(ConverterTest, CountOfOneAsksFor1POnly) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystickCount = [] { return 1u; };
    const ControllerPair pair = Assign([](UINT, AssignmentStage stage) {
        return stage == AssignmentStage::Player1Press ? kPress : kNothing;
    });
    EXPECT_EQ(0, pair.player1);
    EXPECT_EQ(-1, pair.player2);
    EXPECT_EQ(OneStageOutput(0), standin::Console());

    std::vector<std::string> rest = {"printf"};
    Append(rest, Pass(1));               // the first wait
    rest.push_back("joyGetNumDevs()=1"); // is there a 2P?
    rest.push_back("printf");
    Append(rest, Pass(1)); // the second wait
    EXPECT_EQ(rest, CallTrace(AfterPrint(2)));
}

// No ids at first: nothing but the count and 3 ms sleeps until ids appear.
TEST_F(ConverterTest, CountOfZeroSleepsUntilIdsAppear) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystickCount = [] {
        std::size_t sleeps = 0;
        for (const standin::Call& call : standin::Calls()) {
            sleeps += call.kind == CallKind::Sleep ? 1 : 0;
        }
        return sleeps < 4 ? 0u : 1u;
    };
    const ControllerPair pair = Assign([](UINT, AssignmentStage stage) {
        return stage == AssignmentStage::Player1Press ? kPress : kNothing;
    });
    EXPECT_EQ(0, pair.player1);
    EXPECT_EQ(-1, pair.player2);
    EXPECT_EQ(OneStageOutput(0), standin::Console());

    std::vector<std::string> scan;
    for (int i = 0; i < 4; ++i) {
        Append(scan, {"joyGetNumDevs()=0", "Sleep(3)"});
    }
    Append(scan, {"joyGetNumDevs()=1", "joyGetPosEx(0)", "printf"});
    EXPECT_EQ(scan, CallTrace(AfterPrint(1), AfterPrint(2)));
}

// A count that drops to 0 while a button is still held ends the wait at once,
// and with it the 2P stage is not offered.
TEST_F(ConverterTest, CountOfZeroEndsTheWait) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystickCount = [] {
        return CurrentAssignmentStage() == AssignmentStage::Player1Press ? 16u : 0u;
    };
    const ControllerPair pair = Assign([](UINT id, AssignmentStage) {
        return id == 0 ? kPress : kNothing; // never let go
    });
    EXPECT_EQ(0, pair.player1);
    EXPECT_EQ(-1, pair.player2);
    EXPECT_EQ(OneStageOutput(0), standin::Console());
    EXPECT_EQ((std::vector<std::string>{"printf", "joyGetNumDevs()=0", "joyGetNumDevs()=0",
                                        "printf", "joyGetNumDevs()=0"}),
              CallTrace(AfterPrint(2)));
}

// The count falls to 3 during the first pass, after id 2: that pass and all
// later ones stop there, and the press held on id 5 is never seen.
TEST_F(ConverterTest, CountThatFallsDuringAPassStopsIt) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    standin::script().joystickCount = [] { return standin::Samples(2) == 0 ? 16u : 3u; };
    const ControllerPair pair = Assign([](UINT id, AssignmentStage stage) {
        const bool presses =
            id == 5 ||
            (id == 1 && standin::Samples(1) >= 2 &&
             (stage == AssignmentStage::Player1Press || stage == AssignmentStage::Player2Press));
        return presses ? kPress : kNothing;
    });
    EXPECT_EQ(1, pair.player1);
    EXPECT_EQ(-1, pair.player2);
    EXPECT_EQ(AssignmentOutput(1, -1), standin::Console());
    for (UINT id = 3; id < 16; ++id) {
        EXPECT_EQ(0, standin::Samples(id)) << "id " << id;
    }
    std::vector<std::string> scan = {"joyGetNumDevs()=16",
                                     "joyGetPosEx(0)",
                                     "joyGetNumDevs()=16",
                                     "joyGetPosEx(1)",
                                     "joyGetNumDevs()=16",
                                     "joyGetPosEx(2)",
                                     "joyGetNumDevs()=3",
                                     "Sleep(3)",
                                     "joyGetNumDevs()=3",
                                     "joyGetPosEx(0)",
                                     "joyGetNumDevs()=3",
                                     "joyGetPosEx(1)",
                                     "printf"};
    EXPECT_EQ(scan, CallTrace(AfterPrint(1), AfterPrint(2)));
}

// A third controller, assigned to neither player, held while the players are
// told to let go: the wait samples every id again, without a pause, until it
// is let go.
TEST_F(ConverterTest, ThirdControllerHeldHoldsUpTheWait) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    int heldSamples = 0;
    const ControllerPair pair = Assign([&heldSamples](UINT id, AssignmentStage stage) {
        switch (stage) {
        case AssignmentStage::Player1Press:
            return id == 0 ? kPress : kNothing;
        case AssignmentStage::Player2Press:
            return id == 1 ? kPress : kNothing;
        case AssignmentStage::Player2Release:
            if (id == 2 && heldSamples < 3) {
                ++heldSamples;
                return Buttons({3});
            }
            return kNothing;
        default:
            return kNothing;
        }
    });
    EXPECT_EQ(0, pair.player1);
    EXPECT_EQ(1, pair.player2);
    EXPECT_EQ(AssignmentOutput(0, 1), standin::Console());

    std::vector<std::string> wait;
    for (int pass = 0; pass < 4; ++pass) { // three with id 2 held, one without
        Append(wait, Pass(16));
    }
    EXPECT_EQ(wait, CallTrace(AfterLastPrint()));
}

} // namespace
