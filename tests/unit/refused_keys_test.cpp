// Key events that Windows refuses: to a window in front whose process runs at
// a higher integrity level (a game run as administrator), or by SendInput
// inserting nothing, or that may be dropped because no window is in front.
// The player is told each time events stop getting through to a window, and
// once when they get through again; nothing is told with no window in front.
// A key let go meanwhile is released again in the first cycle whose last
// look, made in the cycle before, found a window that takes keys, in the
// final release's order; a refused press is never sent again. Where nothing
// is refused, nothing differs from a run that never looks at the window in
// front.
#include "console_texts.h"
#include "fixture.h"
#include "named_cases.h"
#include "readings.h"
#include "scenario.h"
#include "shift_jis.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace support;
using standin::CallKind;
using support::operator<<; // gtest prints each case by its name

// The windows of these runs; 0 is none in front (the secure desktop).
enum Window { kNone = 0, kConsole, kGame, kInstaller, kNotepad, kUnnamed };

standin::WindowFacts Facts(HWND window) {
    switch (reinterpret_cast<std::uintptr_t>(window)) {
    case kConsole:
        return {false, "WindowsTerminal.exe"};
    case kGame:
        return {true, "game.exe"}; // run as administrator
    case kInstaller:
        return {true, "setup.exe"};
    case kNotepad:
        return {false, "notepad.exe"};
    case kUnnamed:
        return {true, ""}; // higher, its program unreadable
    default:
        return {};
    }
}

// From this cycle on, the window in front; the cycle after the last one is
// the final release.
struct Front {
    int cycle;
    Window window;
};

struct RefusalCase {
    const char* name;
    Scenario scenario;
    std::vector<Front> front;             // before the first row: the console
    std::set<int> notInserted;            // cycles in which SendInput inserts nothing
    std::vector<KeyEvent> expected;       // every SendInput, refused or not
    std::vector<std::string> expectedOut; // what is printed after the pause, in UTF-8
};

// The cycle the stand-in is in, counted from 1; the final release comes in
// the cycle after the last.
int CycleNow() {
    return standin::Cycle() + 1;
}

void ScriptWindows(const RefusalCase& c) {
    const std::vector<Front> front = c.front;
    standin::script().foregroundWindow = [front] {
        Window window = kConsole;
        for (const Front& f : front) {
            if (f.cycle <= CycleNow()) {
                window = f.window;
            }
        }
        return standin::Window(window);
    };
    standin::script().window = Facts;
    const std::set<int> notInserted = c.notInserted;
    standin::script().inserts = [notInserted](const INPUT&) {
        return notInserted.count(CycleNow()) == 0;
    };
}

std::string Refused(const std::string& program) {
    return ShiftJis(kKeysRefusedOpenText) + program + ShiftJis(kKeysRefusedCloseText) +
           ShiftJis(kRefusedAdviceText);
}
const std::string kRefusedUnnamed = "(refused, unnamed)";
const std::string kRefusedByResult = "(refused, by SendInput's result alone)";
const std::string kAccepted = "(accepted again)";

std::string Expected(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (line == kRefusedUnnamed) {
            text += ShiftJis(kKeysRefusedText) + ShiftJis(kRefusedAdviceText);
        } else if (line == kRefusedByResult) {
            text += ShiftJis(kKeysRefusedText);
        } else if (line == kAccepted) {
            text += ShiftJis(kKeysAcceptedAgainText);
        } else if (line == "Error\n") {
            text += line;
        } else {
            text += Refused(line);
        }
    }
    return text;
}

const Reading kZ = Held({0});

const RefusalCase kRefusalCases[] = {
    // 'Z' let go while the game outranks the converter: the release is
    // refused, and sent again in the cycle after the one that finds the
    // console in front.
    {"ReleaseRefusedByIntegritySentAgainOnReturn",
     Cycles(8, {{1, kZ, kNothing}, {4, kNothing, kNothing}}),
     {{3, kGame}, {6, kConsole}},
     {},
     {{1, 'Z', Press}, {4, 'Z', Release}, {7, 'Z', Release}},
     {"game.exe", kAccepted}},
    // SendInput inserts nothing while the window in front is not judged
    // higher: the first line alone, no name, no advice; the release is tried
    // again each cycle until it gets through.
    {"ReleaseRefusedByResultTriedUntilItGetsThrough",
     Cycles(8, {{1, kZ, kNothing}, {4, kNothing, kNothing}}),
     {{2, kNotepad}},
     {4, 5},
     {{1, 'Z', Press}, {4, 'Z', Release}, {5, 'Z', Release}, {6, 'Z', Release}},
     {kRefusedByResult, kAccepted}},
    // Only 2P owes a release when events get through again: it is sent.
    {"ReleaseOwedBy2PAloneSentAgainOnReturn",
     Cycles(8, {{1, kNothing, kZ}, {4, kNothing, kNothing}}),
     {{3, kGame}, {6, kConsole}},
     {},
     {{1, 'B', Press}, {4, 'B', Release}, {7, 'B', Release}},
     {"game.exe", kAccepted}},
    // Told each time events stop getting through: the game refuses, events
    // get through, the game refuses again, events get through again. The
    // owed release goes out before the press of its cycle.
    {"SameWindowRefusingAgainIsToldAgain",
     Cycles(
         10,
         {{1, kZ, kNothing}, {3, kNothing, kNothing}, {5, kZ, kNothing}, {7, kNothing, kNothing}}),
     {{2, kGame}, {4, kConsole}, {6, kGame}, {8, kConsole}},
     {},
     {{1, 'Z', Press},
      {3, 'Z', Release},
      {5, 'Z', Release},
      {5, 'Z', Press},
      {7, 'Z', Release},
      {9, 'Z', Release}},
     {"game.exe", kAccepted, "game.exe", kAccepted}},
    // No window in front (the secure desktop): a release may have been
    // dropped, so it is sent again once a window is in front; nothing is
    // told, neither then nor on the return.
    {"ReleaseWithNoWindowInFrontSentAgainUntold",
     Cycles(8, {{1, kZ, kNothing}, {4, kNothing, kNothing}}),
     {{3, kNone}, {6, kConsole}},
     {},
     {{1, 'Z', Press}, {4, 'Z', Release}, {7, 'Z', Release}},
     {}},
    // A press with no window in front is not sent again either.
    {"PressWithNoWindowInFrontIsNotSentAgain",
     Cycles(8, {{3, kZ, kNothing}, {7, kNothing, kNothing}}),
     {{2, kNone}, {5, kConsole}},
     {},
     {{3, 'Z', Press}, {7, 'Z', Release}},
     {}},
    // No window in front between a refusal and the return: the release let
    // go then is owed too, nothing more is told, and the return sends both
    // owed releases and is told once. A refusing window does not get the
    // owed releases in the meantime.
    {"NoWindowInFrontBetweenARefusalAndTheReturn",
     Cycles(9, {{1, Held({0, 1}), kNothing}, {3, Held({1}), kNothing}, {5, kNothing, kNothing}}),
     {{2, kGame}, {4, kNone}, {6, kGame}, {7, kConsole}},
     {},
     {{1, 'Z', Press},
      {1, 'S', Press},
      {3, 'Z', Release},
      {5, 'S', Release},
      {8, 'Z', Release},
      {8, 'S', Release}},
     {"game.exe", kAccepted}},
    // A refused press is not sent again: the player may be somewhere else.
    {"PressRefusedIsNotSentAgain",
     Cycles(8, {{3, kZ, kNothing}, {7, kNothing, kNothing}}),
     {{2, kGame}, {5, kConsole}},
     {},
     {{3, 'Z', Press}, {7, 'Z', Release}},
     {"game.exe", kAccepted}},
    // The turntable's own path: its refused press is not sent again either,
    // neither while the game refuses nor once the console takes keys.
    {"TurntablePressRefusedIsNotSentAgain",
     Cycles(8, {{3, kHigh, kNothing}, {7, kNothing, kNothing}}),
     {{2, kGame}, {5, kConsole}},
     {},
     {{3, 'W', Press}, {7, 'W', Release}},
     {"game.exe", kAccepted}},
    // An owed release is sent again on the strength of the last look; the
    // game has come to the front since: refused, and it stays owed. The
    // game was told already and nothing got through since, so nothing more
    // is printed, and the program's name is not read again.
    {"ResentIntoTheSameRefusingWindowIsNotToldAgain",
     Cycles(10, {{1, kZ, kNothing}, {3, kNothing, kNothing}}),
     {{2, kGame}, {5, kConsole}, {6, kGame}, {8, kConsole}},
     {},
     {{1, 'Z', Press}, {3, 'Z', Release}, {6, 'Z', Release}, {9, 'Z', Release}},
     {"game.exe", kAccepted}},
    // The same into a game that had not refused yet: it is named then.
    {"ResentIntoAWindowThatBeganRefusing",
     Cycles(9, {{1, kZ, kNothing}, {4, kNothing, kNothing}}),
     {{2, kNotepad}, {5, kGame}, {7, kConsole}},
     {4},
     {{1, 'Z', Press}, {4, 'Z', Release}, {5, 'Z', Release}, {8, 'Z', Release}},
     {kRefusedByResult, "game.exe", kAccepted}},
    // Sent again with no window in front any more: it stays owed, untold,
    // until a window that takes keys has been found.
    {"ResentWithNoWindowInFrontStaysOwed",
     Cycles(9, {{1, kZ, kNothing}, {4, kNothing, kNothing}}),
     {{2, kNotepad}, {5, kNone}, {7, kNotepad}},
     {4},
     {{1, 'Z', Press}, {4, 'Z', Release}, {5, 'Z', Release}, {8, 'Z', Release}},
     {kRefusedByResult, kAccepted}},
    // Released, pressed and released again while refused: one release on
    // the return, and one message for the one window.
    {"RefusedPressedAgainAndReleasedBeforeTheReturn",
     Cycles(
         9,
         {{1, kZ, kNothing}, {3, kNothing, kNothing}, {4, kZ, kNothing}, {5, kNothing, kNothing}}),
     {{2, kGame}, {7, kConsole}},
     {},
     {{1, 'Z', Press}, {3, 'Z', Release}, {4, 'Z', Press}, {5, 'Z', Release}, {8, 'Z', Release}},
     {"game.exe", kAccepted}},
    // Pressed again and still held at the return: held by this account, so
    // not released then; its own release comes when it is let go.
    {"RefusedReleaseThenHeldAgainAtTheReturn",
     Cycles(
         9,
         {{1, kZ, kNothing}, {3, kNothing, kNothing}, {4, kZ, kNothing}, {8, kNothing, kNothing}}),
     {{2, kGame}, {6, kConsole}},
     {},
     {{1, 'Z', Press}, {3, 'Z', Release}, {4, 'Z', Press}, {8, 'Z', Release}},
     {"game.exe", kAccepted}},
    // Owed releases go out in the final release's order: turntable keys 1P
    // then 2P, then the keys by input index, 1P and 2P in turn; 'D' (1P
    // input 3) is still held and released after them, the console comes
    // to the front at cycle 6 and the owed releases go out at cycle 7.
    {"OwedReleasesInTheFinalReleaseOrder",
     Cycles(8, {{1, kHigh + Held({0, 3}), kLow + Held({0, 7})}, {4, Held({3}), kNothing}}),
     {{3, kGame}, {6, kConsole}},
     {},
     {{1, 'W', Press},
      {1, 'Z', Press},
      {1, 'D', Press},
      {1, 'O', Press},
      {1, 'B', Press},
      {1, VK_TAB, Press},
      {4, 'W', Release},
      {4, 'Z', Release},
      {4, 'O', Release},
      {4, 'B', Release},
      {4, VK_TAB, Release},
      {7, 'W', Release},
      {7, 'O', Release},
      {7, 'Z', Release},
      {7, 'B', Release},
      {7, VK_TAB, Release},
      {kEnd, 'D', Release}},
     {"game.exe", kAccepted}},
    // One message per refusing window: another one that refuses is named
    // too; an elevated window whose program cannot be read is not named.
    {"OneMessagePerRefusingWindow",
     Cycles(12, {{1, kZ, kNothing},
                 {2, kNothing, kNothing},
                 {3, kZ, kNothing},
                 {4, kNothing, kNothing},
                 {5, kZ, kNothing},
                 {6, kNothing, kNothing},
                 {7, kZ, kNothing},
                 {8, kNothing, kNothing}}),
     {{2, kGame}, {5, kInstaller}, {7, kUnnamed}, {10, kConsole}},
     {},
     {{1, 'Z', Press},
      {2, 'Z', Release},
      {3, 'Z', Press},
      {4, 'Z', Release},
      {5, 'Z', Press},
      {6, 'Z', Release},
      {7, 'Z', Press},
      {8, 'Z', Release},
      {11, 'Z', Release}},
     {"game.exe", "setup.exe", kRefusedUnnamed, kAccepted}},
    // The final release while the game is in front: refused, told, and the
    // run ends all the same.
    {"FinalReleaseRefused",
     Cycles(4, {{1, kHigh + kZ, kNothing}}),
     {{3, kGame}},
     {},
     {{1, 'W', Press}, {1, 'Z', Press}, {kEnd, 'W', Release}, {kEnd, 'Z', Release}},
     {"game.exe"}},
    // A release owed when the run ends goes out with the final release,
    // here once the console is in front again.
    {"FinalReleaseSendsTheOwedReleases",
     Cycles(5, {{1, kHigh + kZ, kNothing}, {3, kHigh, kNothing}}),
     {{2, kGame}, {6, kConsole}},
     {},
     {{1, 'W', Press},
      {1, 'Z', Press},
      {3, 'Z', Release},
      {kEnd, 'W', Release},
      {kEnd, 'Z', Release}},
     {"game.exe", kAccepted}},
    // A failed sample while refused: its releases are owed like any other.
    {"FailedSampleWhileRefused",
     Cycles(6, {{1, kZ, kNothing}, {3, kFails, kNothing}, {4, kNothing, kNothing}}),
     {{3, kGame}, {5, kConsole}},
     {},
     {{1, 'Z', Press}, {3, 'Z', Release}, {6, 'Z', Release}},
     {"Error\n", "Error\n", "game.exe", kAccepted}},
};

class RefusalCases : public ConverterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCases, TellEachStopAndLeaveNoKeyDown) {
    const RefusalCase& c = GetParam();
    ScriptWindows(c);
    const RunResult run = RunProgram(c.scenario);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(SameEvents(c.expected, run.events));
    EXPECT_EQ(Expected(c.expectedOut), run.loopConsole);
    // The program's file name is read for a message that names a window
    // judged higher, and for nothing else.
    const auto named =
        std::count_if(c.expectedOut.begin(), c.expectedOut.end(), [](const std::string& line) {
            return line != kAccepted && line != kRefusedByResult && line != "Error\n";
        });
    const auto reads = std::count_if(
        standin::Calls().begin(), standin::Calls().end(),
        [](const standin::Call& call) { return call.kind == CallKind::ReadWindowProgram; });
    EXPECT_EQ(named, reads);
}

INSTANTIATE_TEST_SUITE_P(Refusal, RefusalCases, ::testing::ValuesIn(kRefusalCases), ByName());

// Where nothing is refused, a run that meets many windows in front prints
// and sends exactly what a run with one window in front all along does,
// looks at the window in front at most once a cycle (not at all in a cycle
// without events), judges it only when it has changed, and never reads a
// program's name.
TEST_F(ConverterTest, NothingRefusedChangesNothing) {
    const Scenario s = Cycles(12, {{1, kHigh + kZ, kLow},
                                   {3, kLow + Held({1, 7}), kHigh + Held({2})},
                                   {6, kNothing, kNothing},
                                   {8, kZ, kZ},
                                   {11, kNothing, Held({8})}});
    const RunResult plain = RunProgram(s);

    standin::Reset();
    spintap::ResetConverterState();
    RefusalCase c{};
    c.front = {{2, kNotepad}, {3, kNotepad}, {4, kConsole}, {8, kNotepad}, {9, kNotepad}};
    ScriptWindows(c);
    const RunResult windows = RunProgram(s);

    EXPECT_EQ(plain.console, windows.console);
    EXPECT_TRUE(SameEvents(plain.events, windows.events));

    std::vector<int> looks;
    std::vector<std::uintptr_t> judged;
    int programReads = 0;
    for (const standin::Call& call : standin::Calls()) {
        if (call.kind == CallKind::GetForegroundWindow) {
            looks.push_back(call.cycle + 1);
        } else if (call.kind == CallKind::JudgeForegroundWindow) {
            judged.push_back(call.argument);
        } else if (call.kind == CallKind::ReadWindowProgram) {
            ++programReads;
        }
    }
    // The cycles with events, then the final release.
    EXPECT_EQ((std::vector<int>{1, 3, 6, 8, 11, 13}), looks);
    EXPECT_EQ((std::vector<std::uintptr_t>{kConsole, kNotepad, kConsole, kNotepad}), judged);
    EXPECT_EQ(0, programReads);
}

// Ctrl+C while the game is in front with a release owed: the run ends at the
// end of the cycle, and the final release sends the held and the owed keys.
TEST_F(ConverterTest, CtrlCEndsARunWithAReleaseOwed) {
    RefusalCase c{};
    c.front = {{2, kGame}};
    ScriptWindows(c);
    standin::script().onCall = [](const standin::Call& call) {
        if (call.kind == CallKind::TimeBeginPeriod && call.cycle == 4) { // in cycle 5
            standin::RaiseConsoleControl(CTRL_C_EVENT);
        }
    };
    const RunResult run =
        RunProgram(Cycles(1'000'000, {{1, kHigh + kZ, kNothing}, {3, kHigh, kNothing}}));
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(SameEvents({{1, 'W', Press},
                            {1, 'Z', Press},
                            {3, 'Z', Release},
                            {kEnd, 'W', Release},
                            {kEnd, 'Z', Release}},
                           run.events));
    EXPECT_EQ(Refused("game.exe"), run.loopConsole);
}

} // namespace
