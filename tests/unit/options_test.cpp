// The command-line options of spintap-analog and spintap-any: /steps:T and
// /hold:H anywhere among the arguments, in any case, with their lines after
// the delay lines; every bad value, a repeat and an unknown name with its
// line, before everything else the arguments print; the delays and
// spintap-any's codes read from the other arguments alone; /learn:2p; the
// help. spintap and spintap-combo take none: there they are ordinary
// arguments, today's bytes.
#include "console_texts.h"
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

// The texts, in UTF-8.
const std::string kBadStepsText =
    "/steps の値が正しくありません。1から8までの数で指定してください。"
    "既定の2で実行します。\n";
const std::string kBadHoldText =
    "/hold の値が正しくありません。10から500までの数で指定してください。"
    "既定の100で実行します。\n";
const std::string kBadLearnText =
    "/learn の値が正しくありません。指定できるのは /learn:2p だけです。"
    "この指定なしで実行します。\n";
const std::string kNoPlatterText =
    "アナログのターンテーブルがないレイアウトなので、/steps と /hold は効きません。\n";

// The line for an option given again: the argument as typed, then the name.
std::string Repeated(const std::string& argument, const std::string& name) {
    return argument + " は使いません。/" + name + " は1回だけ指定できます。\n";
}

// The lines after the delay lines where /steps or /hold was given.
std::string FeelLines(int steps, int hold) {
    return "Turntable Steps = " + std::to_string(steps) +
           "\nTurntable Hold  = " + std::to_string(hold) + " ms\n";
}

std::string Texts(const std::vector<std::string>& utf8) {
    std::string text;
    for (const std::string& line : utf8) {
        text += ShiftJis(line);
    }
    return text;
}

const std::vector<std::string> kUsage = {kNoArgumentsText, kHowToDelayText, kUsageTurntableText,
                                         kUsageBothText};

// The options' tests run each program by name; in the run of the tests as
// spintap-any they would only repeat themselves.
class OptionsTest : public SpintapAnyTest {};

// One command line run by one program, named for the trace of a failure.
struct ProgramRun {
    const char* name;
    Program program;
    std::vector<std::string> args;
};

// Button 1 held in cycles 1 to 5 on 1P: key 1 of spintap-analog and of
// today's code, so that a run shows its layout was read and its key delay.
Scenario KeyOneRun(Program program, const std::vector<std::string>& args) {
    Scenario s = Cycles(6, {{1, Buttons({1}), kNothing}, {6, kNothing, kNothing}}, args);
    s.program = program;
    return s;
}
std::vector<KeyEvent> KeyOne(int keyDelay) {
    return {{1 + keyDelay, 'Z', Press}, {6, 'Z', Release}};
}

// --- The feel options, on both programs ---------------------------------------

struct FeelCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> before; // UTF-8, before the empty line and the delay lines
    int turntableDelay;
    int keyDelay;
    int steps; // the feel lines' values; 0: no feel lines
    int hold;
};

const FeelCase kFeelCases[] = {
    // Options are no arguments of the delay cases: alone, they leave none.
    {"BothAlone", {"/steps:3", "/hold:150"}, kUsage, 0, 0, 3, 150},
    {"StepsAlone", {"/steps:3"}, kUsage, 0, 0, 3, 100},
    {"HoldAlone", {"/hold:150"}, kUsage, 0, 0, 2, 150},
    {"NamesInAnyCase", {"/Hold:150", "/STEPS:4"}, kUsage, 0, 0, 4, 150},
    {"BeforeTwoDelays", {"/hold:150", "/steps:3", "0", "3"}, {}, 0, 3, 3, 150},
    {"AmongTwoDelays", {"5", "/hold:150", "3", "/steps:1"}, {}, 5, 3, 1, 150},
    {"AfterOneDelay", {"5", "/steps:8"}, {}, 5, 0, 8, 100},
    {"EachEndOfTheRanges", {"/steps:1", "/hold:500"}, kUsage, 0, 0, 1, 500},
    {"LowestHoldHighestSteps", {"/hold:10", "/steps:8"}, kUsage, 0, 0, 8, 10},
    {"LeadingZeros", {"/hold:0150", "/steps:03"}, kUsage, 0, 0, 3, 150},
    // Bad values: each its line, the default used, the lines all the same.
    {"HoldEmpty",
     {"/hold:"},
     {kBadHoldText, kNoArgumentsText, kHowToDelayText, kUsageTurntableText, kUsageBothText},
     0,
     0,
     2,
     100},
    {"HoldWithoutValue", {"5", "/hold"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldNotANumber", {"/hold:abc", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldBelowItsRange", {"/hold:5", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldOneBelow", {"/hold:9", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldOneAbove", {"/hold:501", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldFarAbove", {"/hold:999", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"StepsZero", {"/steps:0", "5"}, {kBadStepsText}, 5, 0, 2, 100},
    {"StepsNine", {"/steps:9", "5"}, {kBadStepsText}, 5, 0, 2, 100},
    {"StepsPlus", {"/steps:+3", "5"}, {kBadStepsText}, 5, 0, 2, 100},
    {"StepsMinus", {"/steps:-3", "5"}, {kBadStepsText}, 5, 0, 2, 100},
    {"HoldBlankBefore", {"/hold: 150", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldBlankAfter", {"/hold:150 ", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldUnit", {"/hold:150ms", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldFullWidthUtf8", {"/hold:１５０", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"HoldFullWidthCp932", {"/hold:\x82\x50\x82\x54\x82\x4f", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    // 2^32 + 150: cut to 32 bits it would read as 150.
    {"HoldBeyond32Bits", {"/hold:4294967446", "5"}, {kBadHoldText}, 5, 0, 2, 100},
    {"StepsBeyond32Bits", {"/steps:4294967299", "5"}, {kBadStepsText}, 5, 0, 2, 100},
    {"BothBadInTheirOrder",
     {"/steps:0", "5", "/hold:x"},
     {kBadStepsText, kBadHoldText},
     5,
     0,
     2,
     100},
    // A bad value before the delays' own messages.
    {"BadValueThenBadDelay", {"x", "/hold:x"}, {kBadHoldText, kInvalidOnlyText}, 0, 0, 2, 100},
    // Given again: the later ones told and ignored, as typed; a bad first
    // one counts as given.
    {"HoldTwice", {"/hold:150", "5", "/hold:200"}, {Repeated("/hold:200", "hold")}, 5, 0, 2, 150},
    {"StepsThreeTimes",
     {"/steps:3", "/Steps:4", "/STEPS:x"},
     {Repeated("/Steps:4", "steps"), Repeated("/STEPS:x", "steps"), kNoArgumentsText,
      kHowToDelayText, kUsageTurntableText, kUsageBothText},
     0,
     0,
     3,
     100},
    {"BadThenGood",
     {"/hold:abc", "/HOLD:200", "1"},
     {kBadHoldText, Repeated("/HOLD:200", "hold")},
     1,
     0,
     2,
     100},
    // No option's name: an ordinary argument, with today's message.
    {"UnknownOption", {"/x"}, {kInvalidOnlyText}, 0, 0, 0, 0},
    {"UnknownBesideAnOption", {"/x", "/hold:150", "3"}, {kInvalidFirstText}, 0, 3, 2, 150},
    {"LongerName", {"/holdx:150"}, {kInvalidOnlyText}, 0, 0, 0, 0},
    {"ShorterName", {"/hol:150"}, {kInvalidOnlyText}, 0, 0, 0, 0},
    {"DashNotSlash", {"-hold:150", "3"}, {kInvalidFirstText}, 0, 3, 0, 0},
    {"SlashAlone", {"5", "/"}, {kInvalidSecondText}, 5, 0, 0, 0},
    // Only these four ask for the help.
    {"NotHelp", {"-h"}, {kInvalidOnlyText}, 0, 0, 0, 0},
    {"NotHelpEither", {"/helpme", "--help"}, {kInvalidFirstText, kInvalidSecondText}, 0, 0, 0, 0},
    // Three arguments besides the options: all ignored, as ever.
    {"ThreeOthers", {"1", "/steps:3", "2", "3"}, {}, 0, 0, 3, 100},
};

class FeelOptions : public OptionsTest, public ::testing::WithParamInterface<FeelCase> {};

// spintap-analog with the arguments, then spintap-any with them and today's
// code put first, last, and split at its commas at the end: the same run.
TEST_P(FeelOptions, PrintTheirLinesAndLeaveTheDelaysToTheRest) {
    const FeelCase& c = GetParam();
    const std::string expected = Texts(c.before) + DelayLines(c.turntableDelay, c.keyDelay) +
                                 (c.steps == 0 ? "" : FeelLines(c.steps, c.hold)) +
                                 AssignmentOutput(0, 1) + StartLines();
    const ProgramRun runs[] = {
        {"spintap-analog", Program::SpintapAnalog, c.args},
        {"spintap-any, the code first", Program::SpintapAny, Join({{kTodayCode}, c.args})},
        {"spintap-any, the code last", Program::SpintapAny, Join({c.args, {kTodayCode}})},
        {"spintap-any, the code split", Program::SpintapAny, Join({c.args, Fields(kTodayCode)})},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        standin::Reset();
        const RunResult run = RunProgram(KeyOneRun(r.program, r.args));
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(expected, run.console);
        EXPECT_TRUE(SameEvents(KeyOne(c.keyDelay), run.events));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, FeelOptions, ::testing::ValuesIn(kFeelCases), ByName());

// --- The feel in the keys ------------------------------------------------------

// The command line and the feel both players' platters must then have.
struct FeelKeysCase {
    const char* name;
    std::vector<std::string> args;
    int steps;
    int hold;
};

const FeelKeysCase kFeelKeysCases[] = {
    {"StepsAndHold", {"/steps:3", "/hold:150"}, 3, 150},
    {"NoOptionsTheDefault", {}, 2, 100},
    {"BadStepsTheDefaultSteps", {"/steps:0", "/hold:150"}, 2, 150},
    {"BadHoldTheDefaultHold", {"/hold:999", "/steps:3"}, 3, 100},
};

class FeelKeys : public OptionsTest, public ::testing::WithParamInterface<FeelKeysCase> {};

// 1P's platter turned up the feel's steps less one unit from where it rests
// (cycle 2), then one unit more (3); 2P's the same down (10, 11). Each key
// goes down at the second of these samples and up in the sample after the
// hold's: the 151st after its press for a hold of 150. spintap-analog, then
// spintap-any with today's code: the same keys.
TEST_P(FeelKeys, PressAtTheStepsAndReleaseAfterTheHold) {
    const FeelKeysCase& c = GetParam();
    const DWORD press = static_cast<DWORD>(c.steps) * 256;
    const std::vector<Shows> timeline = {
        {1, AxisAt(kAxisX, 10000), AxisAt(kAxisX, 40000)},
        {2, AxisAt(kAxisX, 10000 + press - 1), AxisAt(kAxisX, 40000)},
        {3, AxisAt(kAxisX, 10000 + press), AxisAt(kAxisX, 40000)},
        {10, AxisAt(kAxisX, 10000 + press), AxisAt(kAxisX, 40000 - (press - 1))},
        {11, AxisAt(kAxisX, 10000 + press), AxisAt(kAxisX, 40000 - press)},
    };
    const std::vector<KeyEvent> expected = {{3, 'W', Press},
                                            {11, 'O', Press},
                                            {3 + c.hold + 1, 'W', Release},
                                            {11 + c.hold + 1, 'O', Release}};
    const ProgramRun runs[] = {
        {"spintap-analog", Program::SpintapAnalog, c.args},
        {"spintap-any", Program::SpintapAny, Join({{kTodayCode}, c.args})},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        standin::Reset();
        Scenario s = Cycles(11 + c.hold + 5, timeline, r.args);
        s.program = r.program;
        const RunResult run = RunProgram(s);
        EXPECT_EQ(0, run.status);
        EXPECT_TRUE(SameEvents(expected, run.events));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, FeelKeys, ::testing::ValuesIn(kFeelKeysCases), ByName());

// --- Each program's own -----------------------------------------------------

struct ProgramCase {
    const char* name;
    Program program;
    std::vector<std::string> args;
    bool player2Assigned;
    std::vector<std::string> before; // UTF-8, before the empty line and the delay lines
    int turntableDelay;
    int keyDelay;
    std::string afterDelays;              // the feel lines, where they come
    std::vector<std::string> beforeStart; // UTF-8, between the assignment and the start lines
};

std::vector<ProgramCase> ProgramCases() {
    return {
        // spintap and spintap-combo take no options: today's messages.
        {"SpintapHoldIsAnArgument",
         Program::Spintap,
         {"/hold:150"},
         true,
         {kInvalidOnlyText},
         0,
         0,
         "",
         {}},
        {"SpintapStepsIsASecondArgument",
         Program::Spintap,
         {"5", "/steps:3"},
         true,
         {kInvalidSecondText},
         5,
         0,
         "",
         {}},
        {"SpintapThreeOptionsAreThreeArguments",
         Program::Spintap,
         {"/hold:150", "/steps:3", "/learn:2p"},
         true,
         {},
         0,
         0,
         "",
         {}},
        {"SpintapHelpIsAnArgument",
         Program::Spintap,
         {"/?"},
         true,
         {kInvalidOnlyText},
         0,
         0,
         "",
         {}},
        {"ComboHoldIsAnArgument",
         Program::SpintapCombo,
         {"/hold:150", "3"},
         true,
         {kInvalidFirstText},
         0,
         3,
         "",
         {}},
        {"ComboHelpIsAnArgument",
         Program::SpintapCombo,
         {"/help"},
         true,
         {kInvalidOnlyText},
         0,
         0,
         "",
         {}},
        // spintap-analog has no /learn.
        {"AnalogLearnIsAnArgument",
         Program::SpintapAnalog,
         {"/learn:2p", "/hold:150"},
         true,
         {kInvalidOnlyText},
         0,
         0,
         FeelLines(2, 150),
         {}},
        // spintap-any: the option lines before the code lines, and those
        // before the delays' own.
        {"AnyOptionLinesFirst",
         Program::SpintapAny,
         {"/steps:0", kTodayCode, "4,7", "x"},
         false,
         {kBadStepsText, kLayoutCode2InvalidText, kInvalidOnlyText},
         0,
         0,
         FeelLines(2, 100),
         {}},
        // A code split at its commas with an option among its fields and
        // another after them.
        {"AnyOptionsAmongSplitFields",
         Program::SpintapAny,
         {"1", "2", "3", "4", "5", "/hold:150", "6", "7", "10", "9", "x~", "/steps:3"},
         true,
         kUsage,
         0,
         0,
         FeelLines(3, 150),
         {}},
        // A valid 2P code is used even with /learn:2p: nothing learned.
        {"AnyLearnWith2PCode",
         Program::SpintapAny,
         {kOlderCode, "/learn:2p", kTodayCode},
         true,
         kUsage,
         0,
         0,
         "",
         {}},
        // No 2P controller: /learn:2p does nothing more.
        {"AnyLearnWithout2P",
         Program::SpintapAny,
         {kTodayCode, "/Learn:2P"},
         false,
         kUsage,
         0,
         0,
         "",
         {}},
        // Bad values of /learn: its line, and no 2P learned.
        {"AnyLearnWithoutValue",
         Program::SpintapAny,
         {"/learn", kTodayCode, "5"},
         true,
         {kBadLearnText},
         5,
         0,
         "",
         {}},
        {"AnyLearnOtherValue",
         Program::SpintapAny,
         {"/learn:1p", kTodayCode, "5"},
         true,
         {kBadLearnText},
         5,
         0,
         "",
         {}},
        {"AnyLearnEmpty",
         Program::SpintapAny,
         {"/learn:", kTodayCode, "5"},
         true,
         {kBadLearnText},
         5,
         0,
         "",
         {}},
        {"AnyLearnLonger",
         Program::SpintapAny,
         {"/learn:2p2", kTodayCode, "5"},
         true,
         {kBadLearnText},
         5,
         0,
         "",
         {}},
        {"AnyLearnTwice",
         Program::SpintapAny,
         {"/learn:2p", kOlderCode, kTodayCode, "/learn:2P"},
         true,
         {Repeated("/learn:2P", "learn"), kNoArgumentsText, kHowToDelayText, kUsageTurntableText,
          kUsageBothText},
         0,
         0,
         "",
         {}},
        // No platter in any player's layout with a controller: a line that
        // says the feel changes nothing.
        {"AnyYAxisTurntable",
         Program::SpintapAny,
         {kOlderCode, "/hold:150"},
         true,
         kUsage,
         0,
         0,
         FeelLines(2, 150),
         {kNoPlatterText}},
        {"AnyHatTurntableBadSteps",
         Program::SpintapAny,
         {"/steps:x", kHatCode},
         true,
         {kBadStepsText, kNoArgumentsText, kHowToDelayText, kUsageTurntableText, kUsageBothText},
         0,
         0,
         FeelLines(2, 100),
         {kNoPlatterText}},
        {"AnyPlatterOn2POnly",
         Program::SpintapAny,
         {kOlderCode, kTodayCode, "/steps:3"},
         true,
         kUsage,
         0,
         0,
         FeelLines(3, 100),
         {}},
        {"AnyPlatterOn2PWithout2PController",
         Program::SpintapAny,
         {kOlderCode, kTodayCode, "/steps:3"},
         false,
         kUsage,
         0,
         0,
         FeelLines(3, 100),
         {kNoPlatterText}},
        {"AnyPlatterOn1POnly",
         Program::SpintapAny,
         {kTodayCode, kOlderCode, "/hold:200"},
         true,
         kUsage,
         0,
         0,
         FeelLines(2, 200),
         {}},
        // Without /steps or /hold, nothing of it.
        {"AnyNoFeelNoLine",
         Program::SpintapAny,
         {kOlderCode, "/learn:2p"},
         false,
         kUsage,
         0,
         0,
         "",
         {}},
    };
}

class ProgramOptions : public OptionsTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramOptions, PrintWhatTheProgramTakes) {
    const ProgramCase& c = GetParam();
    Scenario s = Cycles(2, {});
    s.program = c.program;
    s.args = c.args;
    s.player2Assigned = c.player2Assigned;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(Texts(c.before) + DelayLines(c.turntableDelay, c.keyDelay) + c.afterDelays +
                  AssignmentOutput(0, c.player2Assigned ? 1 : -1) + Texts(c.beforeStart) +
                  StartLines(),
              run.console);
    EXPECT_TRUE(run.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramOptions, ::testing::ValuesIn(ProgramCases()), ByName());

// --- The help ----------------------------------------------------------------

const std::vector<std::string> kAnalogHelpText = {
    "spintap-analog の起動のしかた：\n",
    ".\\spintap-analog.exe [ターンテーブルの遅延] [鍵盤の遅延] [オプション]\n",
    "遅延はポーリング周期（約 1 ms）の回数で、省略すると 0 です。\n",
    "オプションは、引数のどこに書いてもかまいません。\n",
    "/steps:T   キーが押されるまでにターンテーブルを回す量。\n",
    "           1周の256分の1が単位で、1から8まで（既定は 2）。\n",
    "/hold:H    ターンテーブルが止まったあと、キーを押したままにする時間。\n",
    "           ミリ秒で、10から500まで（既定は 100）。\n",
    "例：\n",
    ".\\spintap-analog.exe 0 3 /hold:150\n",
    ".\\spintap-analog.exe /steps:3 /hold:200\n",
};

const std::vector<std::string> kAnyHelpText = {
    "spintap-any の起動のしかた：\n",
    ".\\spintap-any.exe [ターンテーブルの遅延] [鍵盤の遅延] [オプション]\n",
    ".\\spintap-any.exe [遅延] \"1Pのコード\" [\"2Pのコード\"] [オプション]\n",
    "遅延はポーリング周期（約 1 ms）の回数で、省略すると 0 です。\n",
    "コード（レイアウトコード）は、各入力がコントローラーのどこにあるかを表す、\n",
    "カンマで区切った10個の項目です。二重引用符で囲んで書きます。\n",
    "コードがないときは、起動したあとでコントローラーから読み取ります。\n",
    "2Pのコードは、1Pのコードの後ろに書きます。\n",
    "オプションは、引数のどこに書いてもかまいません。\n",
    "/steps:T   キーが押されるまでにターンテーブルを回す量。\n",
    "           1周の256分の1が単位で、1から8まで（既定は 2）。\n",
    "/hold:H    ターンテーブルが止まったあと、キーを押したままにする時間。\n",
    "           ミリ秒で、10から500まで（既定は 100）。\n",
    "/learn:2p  2Pのレイアウトも、質問なしで2Pのコントローラーから読み取ります。\n",
    "例：\n",
    ".\\spintap-any.exe 0 3 /hold:150\n",
    ".\\spintap-any.exe \"1,2,3,4,5,6,7,10,9,x~\" /steps:3\n",
};

struct HelpCase {
    const char* name;
    Program program;
    std::vector<std::string> args;
};

const HelpCase kHelpCases[] = {
    {"AnalogQuestionMark", Program::SpintapAnalog, {"/?"}},
    {"AnalogDashQuestionMark", Program::SpintapAnalog, {"-?"}},
    {"AnalogH", Program::SpintapAnalog, {"/h"}},
    {"AnalogUpperH", Program::SpintapAnalog, {"/H"}},
    {"AnalogHelp", Program::SpintapAnalog, {"/help"}},
    {"AnalogHelpInAnyCase", Program::SpintapAnalog, {"/hElP"}},
    // Anywhere, and before anything else: no bad value, no delay told.
    {"AnalogAmongDelays", Program::SpintapAnalog, {"5", "/HELP", "3"}},
    {"AnalogAfterBadValues", Program::SpintapAnalog, {"/hold:abc", "x", "/steps:3", "/?"}},
    {"AnyQuestionMark", Program::SpintapAny, {"/?"}},
    {"AnyDashQuestionMark", Program::SpintapAny, {"-?"}},
    {"AnyH", Program::SpintapAny, {"/h"}},
    {"AnyHelp", Program::SpintapAny, {"/Help"}},
    {"AnyAfterACode", Program::SpintapAny, {kTodayCode, "/?"}},
    {"AnyBeforeAnInvalidCode", Program::SpintapAny, {"/h", "4,7", "/learn:3p"}},
    {"AnyAmongSplitFields", Program::SpintapAny, Join({{"/?"}, Fields(kOlderCode)})},
};

class Help : public OptionsTest, public ::testing::WithParamInterface<HelpCase> {};

// The help alone, then the end with status 0: nothing asked of a
// controller, nothing slept, nothing sent.
TEST_P(Help, IsAllThatIsPrinted) {
    const HelpCase& c = GetParam();
    Scenario s = Cycles(2, {{1, Buttons({1}), kNothing}});
    s.program = c.program;
    s.args = c.args;
    const RunResult run = RunProgram(s);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(Texts(c.program == Program::SpintapAny ? kAnyHelpText : kAnalogHelpText),
              run.console);
    EXPECT_TRUE(run.events.empty());
    for (const standin::Call& call : standin::Calls()) {
        EXPECT_EQ(standin::CallKind::Print, call.kind) << DescribeCalls();
    }
}

INSTANTIATE_TEST_SUITE_P(Options, Help, ::testing::ValuesIn(kHelpCases), ByName());

// --- The next-time line -----------------------------------------------------

// Today's controller learned, its platter at rest on step 100 and turned up
// a quarter.
Scenario LearnedRun(const std::vector<std::string>& args) {
    Scenario s = KeyOneRun(Program::SpintapAny, args);
    s.player2Assigned = false;
    LearningScript script(AxisAt(kAxisX, 100 * kStep256));
    for (const int button : {1, 2, 3, 4, 5, 6, 7, 10, 9}) {
        script.Press(Buttons({button}));
    }
    script.Turn(kAxisX, Steps256(100, 1, 64), 2);
    s.learning = script.samples;
    return s;
}

struct NextTimeCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> before; // UTF-8, the options' own lines
    std::string delays;              // as the next-time line gives them
    std::string options;             // as it gives them after the delays
    int steps;                       // the feel lines; 0: none
    int hold;
};

const NextTimeCase kNextTimeCases[] = {
    // In the table's order, lower case, the values as used; between the
    // delays and the code.
    {"BothAmongDelays",
     {"5", "/HOLD:0150", "3", "/Steps:3"},
     {},
     " 5 3",
     " /steps:3 /hold:150",
     3,
     150},
    {"StepsAlone", {"/steps:8"}, {}, "", " /steps:8", 8, 100},
    {"HoldAlone", {"/hold:10", "7"}, {}, " 7", " /hold:10", 2, 10},
    // A bad value is not repeated, nor a later one, nor /learn:2p.
    {"BadValueLeftOut", {"/hold:5000", "/steps:4"}, {kBadHoldText}, "", " /steps:4", 4, 100},
    {"RepeatLeftOut",
     {"/steps:4", "/steps:5", "/learn:2p"},
     {Repeated("/steps:5", "steps")},
     "",
     " /steps:4",
     4,
     100},
    {"LearnLeftOut", {"/learn:2p", "1", "2"}, {}, " 1 2", "", 0, 0},
};

class NextTime : public OptionsTest, public ::testing::WithParamInterface<NextTimeCase> {};

// The run with the options against the same run without them: the feel
// lines after the delay lines, and the options on the next-time line. Then
// started as that line says: the same feel, nothing learned.
TEST_P(NextTime, RepeatsTheOptionsValidlyGiven) {
    const NextTimeCase& c = GetParam();
    std::vector<std::string> delays;
    for (const std::string& a : c.args) {
        if (a[0] != '/') {
            delays.push_back(a);
        }
    }
    const RunResult without = RunProgram(LearnedRun(delays));
    standin::Reset();
    const RunResult with = RunProgram(LearnedRun(c.args));
    const std::string code = kTodayCode;
    const std::string feel = c.steps == 0 ? "" : FeelLines(c.steps, c.hold);

    std::string expected = Texts(c.before) + without.console;
    const std::size_t delayLines = expected.find("Key Delay");
    ASSERT_NE(std::string::npos, delayLines);
    expected.insert(expected.find('\n', delayLines) + 1, feel);
    const std::string line = NextTimeLine(c.delays, code);
    const std::size_t at = expected.find(line);
    ASSERT_NE(std::string::npos, at) << "the next-time line without the options";
    expected.replace(at, line.size(), NextTimeLine(c.delays + c.options, code));
    EXPECT_EQ(expected, with.console);
    EXPECT_TRUE(SameEvents(without.events, with.events));

    // The next-time line's command line, as a player would type it.
    std::vector<std::string> again;
    std::string words = c.delays + c.options + " \"" + code + "\"";
    for (std::size_t from = 1; from <= words.size();) {
        std::size_t blank = words.find(' ', from);
        blank = blank == std::string::npos ? words.size() : blank;
        std::string word = words.substr(from, blank - from);
        if (word.front() == '"') {
            word = word.substr(1, word.size() - 2);
        }
        again.push_back(word);
        from = blank + 1;
    }
    standin::Reset();
    const RunResult next = RunProgram(KeyOneRun(Program::SpintapAny, again));
    EXPECT_EQ(std::string::npos, next.console.find(ShiftJis(kLearnLayoutText)));
    const std::size_t feelAt = next.console.find("Turntable Steps");
    EXPECT_EQ(feel, feelAt == std::string::npos ? "" : next.console.substr(feelAt, feel.size()));
}

INSTANTIATE_TEST_SUITE_P(Options, NextTime, ::testing::ValuesIn(kNextTimeCases), ByName());

} // namespace
