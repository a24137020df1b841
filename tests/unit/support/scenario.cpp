#include "scenario.h"

#include "any_converter.h"
#include "combination.h"
#include "console_texts.h"
#include "entry.h"
#include "layout_codes.h"
#include "shift_jis.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace support {
namespace {

constexpr UINT kJoystickCount = 16;
// Must equal the argument of the converter's Sleep before its loop: the pause is recognised by
// this value alone, and until it is found the timeline is not shown.
constexpr std::uint64_t kStartPauseMs = 3000;

// Counts matches that do not overlap, as the search goes on behind the last match. The part must
// not be empty, or the search would stay in place forever.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

// Index in the stand-in's call record of the three-second pause, or the
// record's size while it has not come yet.
std::size_t PauseIndex(std::size_t from) {
    return FindCall(standin::CallKind::Sleep, kStartPauseMs, from);
}

// Whether the console shows the text from `from` on; where it does not,
// moves `from` on past what is searched already.
bool PrintedSince(const std::string& text, std::size_t& from) {
    const std::string& console = standin::Console();
    if (console.find(text, from) != std::string::npos) {
        return true;
    }
    if (console.size() >= text.size()) {
        // Keeps the last text.size() - 1 bytes in the search, since the text may be printed in
        // pieces. With 10 bytes on the console and a text of 4, `from` becomes 7: a match starting
        // at 0 to 6 would have been found, but one starting at 7 may still be completed.
        from = std::max(from, console.size() - text.size() + 1);
    }
    return false;
}

// Where spintap-any stands before the conversion, from what it has printed.
enum class Stage { Prologue, Learning1P, Choice, Learning2P };

// What one run remembers between samples. It only moves forward: converting stays true once set,
// stage does not go back, and the counters grow with the samples taken, so a reading depends on
// how often the controller was asked before.
struct RunState {
    Scenario scenario;
    bool converting = false;
    std::size_t searched = 0; // calls already searched for the pause
    Stage stage = Stage::Prologue;
    std::size_t searchedConsole[3] = {}; // for the texts of the next stages
    std::size_t learningSamples = 0;     // of 1P, since the learning's first line
    std::size_t question1PSamples = 0;   // of each controller, at the question
    std::size_t question2PSamples = 0;
    std::size_t learning2PSamples = 0; // of 2P, since its learning's first line

    standin::Reading Answer(UINT id) {
        if (!converting) {
            // While the pause has not come, this is the record's size at the time, so the next
            // sample searches only the calls made since. Once the pause is found the index lies
            // inside the record, and the search is not repeated.
            searched = PauseIndex(searched);
            converting = searched < standin::Calls().size();
        }
        if (!converting) {
            UpdateStage();
            switch (stage) {
            case Stage::Prologue:
                return Prologue(id);
            case Stage::Learning1P:
                return id == scenario.player1Id ? Learning1P() : standin::NoAnswer();
            case Stage::Choice:
                return Choice(id);
            case Stage::Learning2P:
                return id == scenario.player2Id ? Learning2P() : standin::NoAnswer();
            }
        }
        // standin::Cycle() counts completed cycles, while the timeline counts from 1. A sample
        // taken while 0 cycles are complete belongs to cycle 1.
        const int cycle = standin::Cycle() + 1;
        if (id == scenario.player1Id) {
            return ShownAt(scenario.timeline, cycle, true);
        }
        if (id == scenario.player2Id) {
            return ShownAt(scenario.timeline, cycle, false);
        }
        return standin::NoAnswer();
    }

    // The stages come in this order, any of them left out but the first.
    void UpdateStage() {
        // texts[i] opens the stage numbered i + 1. They are converted once and kept for later
        // runs.
        static const std::string texts[3] = {ShiftJis(kLearnLayoutText),
                                             ShiftJis(kChoosePlayer2LayoutText),
                                             ShiftJis(kLearnHeader2PText)};
        // Goes from the last stage back to the one after the present, so that a stage left out is
        // jumped over. From Prologue the texts 2, 1 and 0 are tried, from Choice only text 2, and
        // from Learning2P none.
        for (int next = 2; next >= 0 && static_cast<int>(stage) <= next; --next) {
            // Each text has its own search position, because the texts differ in length and so in
            // how much of the console's end must be searched again.
            if (PrintedSince(texts[next], searchedConsole[next])) {
                stage = static_cast<Stage>(next + 1);
                return;
            }
        }
    }

    static Reading At(const std::vector<Reading>& script, std::size_t sample) {
        if (script.empty()) {
            return kNothing;
        }
        // Samples count from 1 and are held within the script. With 3 entries, sample 2 reads
        // index 1, sample 5 reads index 2, the last, and sample 0 would read index 0.
        return script[std::min(std::max<std::size_t>(sample, 1), script.size()) - 1];
    }

    // Choice advances the same counter, so 1P's script goes on at the question instead of starting
    // over.
    standin::Reading Learning1P() { return At(scenario.learning, ++learningSamples); }

    // With a script for 2P at the question, 2P's learning first reads what
    // of it the question left unread, as a real controller would go on.
    standin::Reading Learning2P() {
        ++learning2PSamples;
        const std::vector<Reading>& question = scenario.question2P;
        // With 10 entries in question2P and 7 samples taken at the question, 3 are unread.
        // Learning samples 1 to 3 then read indices 7 to 9, and sample 4 is the first of
        // learning2P. The comparison keeps the unsigned subtraction from wrapping when the
        // question took more samples than the script has.
        const std::size_t unread =
            question.size() > question2PSamples ? question.size() - question2PSamples : 0;
        if (learning2PSamples <= unread) {
            return question[question2PSamples + learning2PSamples - 1];
        }
        return At(scenario.learning2P, learning2PSamples - unread);
    }

    standin::Reading Choice(UINT id) {
        // One script is enough to replace the built-in answer for both controllers; the one
        // without a script then shows kNothing.
        const bool scripted = !scenario.question1P.empty() || !scenario.question2P.empty();
        if (id == scenario.player1Id) {
            ++question1PSamples;
            return scripted
                       ? At(scenario.question1P, question1PSamples)
                       : Pressing(scenario.player1Id, At(scenario.learning, ++learningSamples));
        }
        if (id == scenario.player2Id) {
            ++question2PSamples;
            // Shows the first entry without counting it as a learning sample, so 2P's learning
            // still begins at that entry.
            return scripted ? At(scenario.question2P, question2PSamples)
                            : Pressing(scenario.player2Id, At(scenario.learning2P, 1));
        }
        return standin::NoAnswer();
    }

    // The answer learn2P gives: button 1 on top of what the controller shows,
    // let go for 2 of its samples, held for 6 and let go again.
    Reading Pressing(UINT id, Reading shown) const {
        const UINT answering = scenario.learn2P ? scenario.player2Id : scenario.player1Id;
        // Choice has already counted the present sample, so the first one is 1 and the button is
        // down on samples 3 to 8.
        const std::size_t samples =
            id == scenario.player1Id ? question1PSamples : question2PSamples;
        if (id == answering && samples > 2 && samples <= 8) {
            shown = shown + Buttons({1});
        }
        return shown;
    }

    standin::Reading Prologue(UINT id) const {
        const Reading press = Buttons({1});
        if (id != scenario.player1Id && id != scenario.player2Id) {
            return standin::NoAnswer();
        }
        // The stage is read from the console at each sample, so a press lasts until the converter
        // has printed the line that acknowledges it, however many samples that takes.
        switch (CurrentAssignmentStage()) {
        case AssignmentStage::Player1Press:
            return id == scenario.player1Id ? press : kNothing;
        case AssignmentStage::Player2Press: {
            // A second press on 1P is how 2P is left out.
            const UINT presser = scenario.player2Assigned ? scenario.player2Id : scenario.player1Id;
            return id == presser ? press : kNothing;
        }
        // In both release stages nothing is held, which lets the converter go on to its next
        // prompt.
        default:
            return kNothing;
        }
    }
};

// In the run as spintap-any a failing test names the command line of each
// run it made, since there the code's place and case vary.
class CommandLines : public ::testing::EmptyTestEventListener {
  public:
    // Shared by NoteCommandLine, which adds to it, and the listener, which empties it at the start
    // of each test. The lines printed at a failure are therefore those of that test alone.
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> lines;
        return lines;
    }

  private:
    void OnTestStart(const ::testing::TestInfo&) override { Seen().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!info.result()->Failed()) {
            return;
        }
        for (const std::string& line : Seen()) {
            std::printf("  run as: %s\n", line.c_str());
        }
    }
};

// The constant exists for its initialiser, which registers the listener before main runs the
// tests. gtest takes ownership of an appended listener, so it is not deleted here.
const bool kCommandLinesListened = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CommandLines);
    return true;
}();

void NoteCommandLine(const std::vector<std::string>& commandLine) {
    std::string line;
    for (const std::string& word : commandLine) {
        // Quotes every word, so that an empty argument or one with a blank can be told apart in
        // the message.
        line += (line.empty() ? "" : " ") + ("\"" + word + "\"");
    }
    CommandLines::Seen().push_back(line);
}

const char* DirectionName(KeyDirection d) {
    return d == Press ? "press" : "release";
}

std::string Describe(const KeyEvent& e) {
    char text[64];
    // kEnd is -1 and no cycle number, so it gets a word of its own.
    if (e.cycle == kEnd) {
        std::snprintf(text, sizeof text, "end      %-7s %s", DirectionName(e.direction),
                      KeyName(e.vk).c_str());
    } else {
        std::snprintf(text, sizeof text, "cycle %-3d %-7s %s", e.cycle, DirectionName(e.direction),
                      KeyName(e.vk).c_str());
    }
    return text;
}

} // namespace

bool operator==(const KeyEvent& a, const KeyEvent& b) {
    return a.cycle == b.cycle && a.vk == b.vk && a.direction == b.direction;
}

std::string KeyName(int vk) {
    switch (vk) {
    case 0x08:
        return "VK_BACK";
    case 0x09:
        return "VK_TAB";
    case 0x0D:
        return "VK_RETURN";
    case 0x1B:
        return "VK_ESCAPE";
    case 0xBC:
        return "VK_OEM_COMMA";
    default:
        break;
    }
    // The virtual-key codes of the letters are their upper-case ASCII codes, so 0x5A gives 'Z' in
    // quotes. Other codes not named above come out in hexadecimal, as 0x20 does.
    if (vk >= 'A' && vk <= 'Z') {
        return std::string("'") + static_cast<char>(vk) + "'";
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(vk));
    return text;
}

::testing::AssertionResult SameEvents(const std::vector<KeyEvent>& expected,
                                      const std::vector<KeyEvent>& actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << "key events differ\n";
    char line[160];
    std::snprintf(line, sizeof line, "     %-30s   %s\n", "expected", "actual");
    out << line;
    // Runs to the end of the longer list and shows "-" where the shorter has no event. A "|" marks
    // the rows that differ, missing events included. The 30 columns just hold a release of
    // VK_OEM_COMMA in a cycle of up to three digits.
    const std::size_t rows = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string want = i < expected.size() ? Describe(expected[i]) : "-";
        const std::string got = i < actual.size() ? Describe(actual[i]) : "-";
        const bool same = i < expected.size() && i < actual.size() && expected[i] == actual[i];
        std::snprintf(line, sizeof line, "%3zu  %-30s %s %s\n", i + 1, want.c_str(),
                      same ? " " : "|", got.c_str());
        out << line;
    }
    return ::testing::AssertionFailure() << out.str();
}

AssignmentStage CurrentAssignmentStage() {
    const std::string& console = standin::Console();
    // Each assignment prints one such line, so none means that 1P's press is awaited and two that
    // 2P's was taken. With just one, the skip text decides: it ends the 2P prompt, and before it
    // 1P's button is still to be let go.
    const std::size_t debugLines = Occurrences(console, "(debug)CntrID=");
    if (debugLines == 0) {
        return AssignmentStage::Player1Press;
    }
    if (debugLines >= 2) {
        return AssignmentStage::Player2Release;
    }
    return console.find(ShiftJis(kSkip2PText)) == std::string::npos
               ? AssignmentStage::Player1Release
               : AssignmentStage::Player2Press;
}

std::string AssignmentOutput(int player1Id, int player2Id) {
    return ShiftJis(kSetUp1PText) + ShiftJis(kPress1PText) +
           " OK!\n(debug)CntrID=" + std::to_string(player1Id) + "\n\n" + ShiftJis(kReleaseAllText) +
           ShiftJis(kSetUp2PText) + ShiftJis(kPress2PText) + ShiftJis(kSkip2PText) +
           " OK!\n(debug)CntrID=" + std::to_string(player2Id) + "\n\n" + ShiftJis(kReleaseAllText);
}

std::string DelayLines(int turntableDelay, int keyDelay) {
    return "\nTurntable Delay = " + std::to_string(turntableDelay) +
           " ms\nKey Delay       = " + std::to_string(keyDelay) + " ms\n";
}

std::string UsageLines() {
    return ShiftJis(kNoArgumentsText) + ShiftJis(kHowToDelayText) + ShiftJis(kUsageTurntableText) +
           ShiftJis(kUsageBothText);
}

std::string StartLines() {
    return ShiftJis(kStartsInThreeSecondsText) + ShiftJis(kTypeToEndText);
}

std::vector<std::string> CallTrace(std::size_t from, std::size_t to) {
    const std::vector<standin::Call>& calls = standin::Calls();
    std::vector<std::string> trace;
    for (std::size_t i = from; i < calls.size() && i < to; ++i) {
        const std::string name = CallKindName(calls[i].kind);
        const std::string arg = std::to_string(calls[i].argument);
        switch (calls[i].kind) {
        case standin::CallKind::JoyGetNumDevs:
        case standin::CallKind::KbHit:
            // The argument recorded for these two is the value they returned, hence its place
            // after the brackets.
            trace.push_back(name + "()=" + arg);
            break;
        case standin::CallKind::JoyGetPosEx:
        case standin::CallKind::SendInput:
        case standin::CallKind::Sleep:
        case standin::CallKind::TimeBeginPeriod:
        case standin::CallKind::TimeEndPeriod:
            trace.push_back(name + "(" + arg + ")");
            break;
        case standin::CallKind::MapVirtualKeyW:
            // The key is shown by name, as in MapVirtualKeyW('Z').
            trace.push_back(name + "(" + KeyName(static_cast<int>(calls[i].argument)) + ")");
            break;
        case standin::CallKind::Print:
            // The argument of a Print is its number of bytes, which RunProgram adds up; the trace
            // leaves it out.
            trace.push_back(name);
            break;
        case standin::CallKind::GetForegroundWindow:
        case standin::CallKind::GetMessageExtraInfo:
            trace.push_back(name + "()");
            break;
        case standin::CallKind::KeepTimerResolutionWhenHidden:
        case standin::CallKind::JudgeForegroundWindow:
        case standin::CallKind::ReadWindowProgram:
            break; // the converter's own operations are not traced
        }
    }
    return trace;
}

// A `from` beyond the record comes back unchanged, so callers test the result with < size() rather
// than for equality.
std::size_t FindCall(standin::CallKind kind, std::size_t from) {
    const std::vector<standin::Call>& calls = standin::Calls();
    std::size_t i = from;
    while (i < calls.size() && calls[i].kind != kind) {
        ++i;
    }
    return i;
}

std::size_t FindCall(standin::CallKind kind, std::uint64_t argument, std::size_t from) {
    const std::vector<standin::Call>& calls = standin::Calls();
    std::size_t i = from;
    // Kind and argument must match on the same call; a Sleep of another length is passed over.
    while (i < calls.size() && !(calls[i].kind == kind && calls[i].argument == argument)) {
        ++i;
    }
    return i;
}

const char* CallKindName(standin::CallKind kind) {
    switch (kind) {
    case standin::CallKind::JoyGetNumDevs:
        return "joyGetNumDevs";
    case standin::CallKind::JoyGetPosEx:
        return "joyGetPosEx";
    case standin::CallKind::MapVirtualKeyW:
        return "MapVirtualKeyW";
    case standin::CallKind::GetMessageExtraInfo:
        return "GetMessageExtraInfo";
    case standin::CallKind::SendInput:
        return "SendInput";
    case standin::CallKind::Sleep:
        return "Sleep";
    case standin::CallKind::TimeBeginPeriod:
        return "timeBeginPeriod";
    case standin::CallKind::TimeEndPeriod:
        return "timeEndPeriod";
    case standin::CallKind::KbHit:
        return "_kbhit";
    case standin::CallKind::Print:
        return "printf";
    case standin::CallKind::GetForegroundWindow:
        return "GetForegroundWindow";
    case standin::CallKind::KeepTimerResolutionWhenHidden:
        return "KeepTimerResolutionWhenHidden";
    case standin::CallKind::JudgeForegroundWindow:
        return "JudgeForegroundWindow";
    case standin::CallKind::ReadWindowProgram:
        return "ReadWindowProgram";
    }
    return "(no such call kind)";
}

std::string DescribeCalls(std::size_t from) {
    const std::vector<standin::Call>& calls = standin::Calls();
    std::string text;
    for (std::size_t i = from; i < calls.size(); ++i) {
        text += std::string(CallKindName(calls[i].kind)) + "(" + std::to_string(calls[i].argument) +
                ")@" + std::to_string(calls[i].cycle) + " ";
    }
    return text;
}

Reading ShownAt(const std::vector<Shows>& timeline, int cycle, bool player1) {
    Reading shown = kNothing;
    // The last row in table order that has begun wins, so rows must stand in ascending order of
    // cycle. With rows at 1 and 4, cycle 3 shows the first and cycle 4 the second.
    for (const Shows& row : timeline) {
        if (row.cycle <= cycle) {
            shown = player1 ? row.player1 : row.player2;
        }
    }
    return shown;
}

Scenario Cycles(int cycles, std::vector<Shows> timeline, std::vector<std::string> args) {
    Scenario s;
    s.cycles = cycles;
    s.timeline = std::move(timeline);
    s.args = std::move(args);
    return s;
}

std::vector<KeyEvent> KeyEventsSoFar() {
    const int cyclesRun = standin::Cycle();
    std::vector<KeyEvent> events;
    for (const standin::InjectedEvent& e : standin::InjectedEvents()) {
        const bool up = (e.record.ki.dwFlags & KEYEVENTF_KEYUP) != 0;
        // An event is stamped with the number of cycles completed when it was sent. After 5
        // cycles, a stamp of 4 gives cycle 5, and a stamp of 5 gives kEnd. Called while a cycle is
        // under way, this gives that cycle's events kEnd too, as it is not complete yet.
        events.push_back(KeyEvent{e.cycle < cyclesRun ? e.cycle + 1 : kEnd, e.record.ki.wVk,
                                  up ? Release : Press});
    }
    return events;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char may hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool RunsAsSpintapAny() {
    // The environment is read at the first call and the answer kept, so all tests of one process
    // run the same way.
    static const bool any = [] {
        const char* program = std::getenv("SPINTAP_TEST_PROGRAM");
        return program != nullptr && std::strcmp(program, "spintap-any") == 0;
    }();
    return any;
}

const char* ProgramName(Program program) {
    switch (program) {
    case Program::Spintap:
        return "spintap";
    case Program::SpintapCombo:
        return "spintap-combo";
    case Program::SpintapAnalog:
        return "spintap-analog";
    case Program::SpintapAny:
        return "spintap-any";
    }
    return "(no such program)";
}

const char* LayoutCodeOf(Program program) {
    switch (program) {
    case Program::Spintap:
        return kOlderCode.c_str();
    case Program::SpintapAnalog:
        return kTodayCode.c_str();
    default:
        ADD_FAILURE() << ProgramName(program) << " takes no layout code";
        return "";
    }
}

std::string NextTimeLine(const std::string& delays, const std::string& code) {
    // The delays bring their own leading blank, so with "" a single blank stands before the quoted
    // code.
    return ShiftJis(kStartNextTimeOpenText) + delays + " \"" + code + "\"\n\n";
}

std::string NextTimeLine(const std::string& delays, const std::string& code,
                         const std::string& code2P) {
    return ShiftJis(kStartNextTimeOpenText) + delays + " \"" + code + "\" \"" + code2P + "\"\n\n";
}

// Derives place and case of the code from the arguments and the variant alone, so a scenario gets
// the same command line on every run. With args {"5", "3"} and variant 10, mix is 10 + 2 + 2 = 14
// and places is 3: 14 % 3 = 2 puts the code after both delays, and 14 / 3 = 4 is even, so it stays
// as written. With variant 13, mix is 17: the place is the same, but 17 / 3 = 5 is odd and the
// code goes in upper case.
std::vector<std::string> CommandLine(const std::vector<std::string>& args, Program program,
                                     int variant) {
    std::vector<std::string> line = args;
    const bool hasLayoutCode = program == Program::Spintap || program == Program::SpintapAnalog;
    if (!RunsAsSpintapAny() || !hasLayoutCode) {
        line.insert(line.begin(), ProgramName(program));
        return line;
    }
    std::size_t length = 0;
    for (const std::string& a : args) {
        length += a.size();
    }
    // Before, between and after the arguments; at least 1, so the divisions below hold without
    // arguments too.
    const std::size_t places = args.size() + 1;
    const std::size_t mix =
        static_cast<std::size_t>(variant < 0 ? -variant : variant) + args.size() + length;
    const std::string code = LayoutCodeOf(program);
    line.insert(line.begin() + static_cast<long>(mix % places),
                (mix / places) % 2 == 0 ? code : Upper(code));
    // The program name goes in last, so that the place above counts the arguments only.
    line.insert(line.begin(), "spintap-any");
    return line;
}

int RunCommandLine(const std::vector<std::string>& commandLine) {
    std::vector<const char*> argv;
    for (const std::string& a : commandLine) {
        argv.push_back(a.c_str());
    }
    // Ends the array with a null pointer, as main's argv does; argc does not count it. The
    // pointers lead into commandLine, which must stay unchanged during the run.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(commandLine.size());
    const std::string program = commandLine.empty() ? "" : commandLine[0];
    if (program == ProgramName(Program::SpintapAny)) {
        NoteCommandLine(commandLine);
        return spintap::RunAnyConverter(argc, argv.data());
    }
    if (program == ProgramName(Program::SpintapCombo)) {
        // Differs from spintap only in the combination step; the layout and the options are the
        // same.
        return spintap::RunConverter(argc, argv.data(), spintap::kAdapterLayout,
                                     spintap::ApplyCombination, spintap::kNoOptions);
    }
    if (program == ProgramName(Program::SpintapAnalog)) {
        return spintap::RunConverter(argc, argv.data(), spintap::kAnalogLayout, nullptr,
                                     spintap::kAnalogOptions);
    }
    if (program != ProgramName(Program::Spintap)) {
        // This does not end the function: the test is marked as failed and spintap's entry still
        // runs.
        ADD_FAILURE() << "no such program: " << program;
    }
    return spintap::RunConverter(argc, argv.data(), spintap::kAdapterLayout, nullptr,
                                 spintap::kNoOptions);
}

RunResult RunProgram(const Scenario& scenario) {
    // Shared, so that copies of the callback below work on the same counters.
    auto state = std::make_shared<RunState>();
    state->scenario = scenario;
    standin::script().joystickCount = [] { return kJoystickCount; };
    standin::script().joystick = [state](UINT id) { return state->Answer(id); };
    const int cycles = scenario.cycles;
    standin::script().consoleKey = [cycles] { return standin::Cycle() >= cycles; };

    const std::vector<std::string> commandLine =
        CommandLine(scenario.args, scenario.program, cycles);

    RunResult result;
    result.status = RunCommandLine(commandLine);
    standin::script() = standin::Script{};

    result.console = standin::Console();
    const std::vector<standin::Call>& calls = standin::Calls();
    std::size_t afterPause = 0;
    // Adds up the bytes printed since the pause, which are the console's last ones. With 200 bytes
    // in all and prints of 12 and 8 after the pause, loopConsole starts at 180. Without a pause
    // the index is the record's size, nothing is added and loopConsole is empty.
    for (std::size_t i = PauseIndex(0); i < calls.size(); ++i) {
        if (calls[i].kind == standin::CallKind::Print) {
            afterPause += calls[i].argument;
        }
    }
    result.loopConsole = result.console.substr(result.console.size() - afterPause);

    result.records = standin::InjectedEvents();
    result.events = KeyEventsSoFar();
    return result;
}

} // namespace support

// Stands in the namespace of CallKind because gtest finds PrintTo by argument-dependent lookup.
void standin::PrintTo(CallKind kind, std::ostream* os) {
    *os << support::CallKindName(kind);
}
