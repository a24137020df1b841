// Tests of the converter's Windows binding (core/platform/windows/), built
// against the recording fakes of fakes.h and run under Wine: what each
// operation concludes from each result of the calls it makes, and what it
// asks of the system.
//
//   binding_tests.exe            every case, each in a process of its own
//   binding_tests.exe NAME...    only the cases named, as their lines name them
//   binding_tests.exe --list     the names of the cases, one a line
//   binding_tests.exe --case N   case N alone, in this process
//
// Each case runs in a fresh process because the binding decides some
// things once per process (the converter's own integrity level, whether
// stdout is a console). Prints a line per case, its problems, and a closing
// "N passed, N failed"; the exit status is 1 when a case failed.
#include "converter_platform.h"
#include "fakes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fakes::calls;
using fakes::script;

std::vector<std::string> problems;

void Expect(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Expect(bool condition, const char* format, ...) {
    if (condition) {
        return;
    }
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    problems.push_back(text);
}

// A byte string as C escapes, for the report.
std::string Shown(const std::string& bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        char escaped[8];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            escaped[0] = static_cast<char>(c);
            escaped[1] = '\0';
        } else {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        }
        shown += escaped;
    }
    return "\"" + shown + "\"";
}

std::string Shown(const std::wstring& wide) {
    std::string shown;
    for (const wchar_t c : wide) {
        char escaped[8];
        if (c >= 0x20 && c < 0x7F && c != L'\\') {
            escaped[0] = static_cast<char>(c);
            escaped[1] = '\0';
        } else {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        }
        shown += escaped;
    }
    return "L\"" + shown + "\"";
}

// Values as Windows documents them, written here rather than taken from
// the headers the binding is built with.
constexpr DWORD kProcessQueryLimitedInformation = 0x1000;
constexpr DWORD kTokenQuery = 0x0008;
constexpr int kTokenIntegrityLevel = 25;
constexpr DWORD kStdOutputHandle = static_cast<DWORD>(-11);
constexpr DWORD kLow = 0x1000;
constexpr DWORD kMedium = 0x2000;
constexpr DWORD kMediumPlus = 0x2100;
constexpr DWORD kHigh = 0x3000;
constexpr DWORD kSystem = 0x4000;

const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x10010});
constexpr DWORD kProcessId = 4242;

// --- The window in front -------------------------------------------------

// A game's window: its process, its path, both levels.
fakes::Script Game(DWORD windowLevel, DWORD ownLevel) {
    fakes::Script game;
    game.processId = kProcessId;
    game.imagePath = L"C:\\Games\\Example\\game.exe";
    game.windowLevel = windowLevel;
    game.ownLevel = ownLevel;
    return game;
}

// What every judgement must keep to, whatever it concludes: the calls it
// makes are asked right, and every handle it opened is closed once.
void ExpectWellMadeCalls() {
    for (const std::string& error : calls.errors) {
        Expect(false, "%s", error.c_str());
    }
    for (const fakes::OpenProcessCall& call : calls.openProcess) {
        Expect(call.access == kProcessQueryLimitedInformation && !call.inherit,
               "OpenProcess(%#lx, %d, ...): expected PROCESS_QUERY_LIMITED_INFORMATION, not "
               "inherited",
               call.access, call.inherit);
    }
    for (const DWORD flags : calls.imageNameFlags) {
        Expect(flags == 0, "QueryFullProcessImageNameW with flags %#lx, expected 0 (a Win32 path)",
               flags);
    }
    for (const fakes::TokenCall& call : calls.openProcessToken) {
        Expect(call.access == kTokenQuery, "OpenProcessToken asked for %#lx, expected TOKEN_QUERY",
               call.access);
    }
    for (const fakes::TokenInformationCall& call : calls.tokenInformation) {
        Expect(call.what == kTokenIntegrityLevel, "GetTokenInformation of class %d, expected %d",
               static_cast<int>(call.what), kTokenIntegrityLevel);
        Expect(call.aligned, "GetTokenInformation into a buffer not aligned for its label");
    }
    for (const HANDLE handle : calls.opened) {
        const auto times = std::count(calls.closed.begin(), calls.closed.end(), handle);
        Expect(times == 1, "handle %p closed %d times, expected once", handle,
               static_cast<int>(times));
    }
    for (const HANDLE handle : calls.closed) {
        Expect(std::find(calls.opened.begin(), calls.opened.end(), handle) != calls.opened.end(),
               "closed handle %p, which was never opened", handle);
    }
}

void ExpectJudged(bool judged, bool higher) {
    Expect(judged == higher, "judged higher %d, expected %d", judged, higher);
}

void ExpectProgram(const char* program, const char* expected) {
    Expect(std::strcmp(program, expected) == 0, "program %s, expected %s", Shown(program).c_str(),
           Shown(expected).c_str());
}

struct ForegroundCase {
    const char* name;
    bool window; // a window is in front (otherwise none)
    fakes::Script script;
    bool higherIntegrity; // what must be judged
    const char* program;  // what must be read, in code page 932
    bool processOpened;   // OpenProcess must be asked for the window's process
};

template <typename Change> fakes::Script With(fakes::Script base, Change change) {
    change(base);
    return base;
}

const std::vector<ForegroundCase> kForegroundCases = {
    {"nothing in front (a null window)", false, Game(kHigh, kMedium), false, "", false},
    {"a window of no process (process id 0)", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.processId = 0; }), false, "", false},
    {"a process that cannot be opened", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.processOpens = false; }), false, "", true},
    {"a path that cannot be read: no name, the level still judged", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.imagePath = nullptr; }), true, "", true},
    {"a token that cannot be opened: the name only", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.windowTokenOpens = false; }), false,
     "game.exe", true},
    {"a token whose level cannot be read: the name only", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.windowLevelReadable = false; }), false,
     "game.exe", true},
    {"own token that cannot be opened: never higher", true,
     With(Game(kSystem, kMedium), [](fakes::Script& s) { s.ownTokenOpens = false; }), false,
     "game.exe", true},
    {"own level that cannot be read: never higher", true,
     With(Game(kSystem, kMedium), [](fakes::Script& s) { s.ownLevelReadable = false; }), false,
     "game.exe", true},
    {"Low in front of Medium", true, Game(kLow, kMedium), false, "game.exe", true},
    {"Medium in front of Medium", true, Game(kMedium, kMedium), false, "game.exe", true},
    {"Medium Plus in front of Medium", true, Game(kMediumPlus, kMedium), true, "game.exe", true},
    {"High in front of Medium", true, Game(kHigh, kMedium), true, "game.exe", true},
    {"High in front of High", true, Game(kHigh, kHigh), false, "game.exe", true},
    {"System in front of High", true, Game(kSystem, kHigh), true, "game.exe", true},
    {"High in front of System", true, Game(kHigh, kSystem), false, "game.exe", true},
    {"a Japanese file name, after the last backslash, in code page 932", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.imagePath = L"D:\\音ゲー\\ゲーム.exe"; }),
     true, "\x83\x51\x81\x5b\x83\x80.exe", true},
    {"a Korean file name: each character code page 932 has no form for as '?'", true,
     With(Game(kHigh, kMedium), [](fakes::Script& s) { s.imagePath = L"C:\\게임\\게임.exe"; }),
     true, "??.exe", true},
    {"a yen sign and an accented e as '?', not a backslash and a plain e", true,
     With(Game(kHigh, kMedium),
          [](fakes::Script& s) { s.imagePath = L"C:\\Games\\\u00a5caf\u00e9.exe"; }),
     true, "?caf?.exe", true},
    {"a name that code page 932 cannot hold in the buffer: no name", true,
     With(Game(kHigh, kMedium),
          [](fakes::Script& s) {
              static std::wstring longName = L"C:\\" + std::wstring(300, L'音') + L".exe";
              s.imagePath = longName.c_str();
          }),
     true, "", true},
};

// The calls of one operation on the window: GetWindowThreadProcessId once,
// of the window, and OpenProcess once, of its process, where they apply.
void ExpectWindowProcessAsked(const ForegroundCase& c) {
    if (!c.window) {
        Expect(calls.windowThreadProcessId.empty(), "GetWindowThreadProcessId asked of no window");
    } else {
        Expect(calls.windowThreadProcessId == std::vector<HWND>{kWindow},
               "GetWindowThreadProcessId asked %d times, expected once, of the window",
               static_cast<int>(calls.windowThreadProcessId.size()));
    }
    const bool asked =
        calls.openProcess.size() == 1 && calls.openProcess[0].processId == kProcessId;
    Expect(c.processOpened ? asked : calls.openProcess.empty(), "OpenProcess asked %d times%s",
           static_cast<int>(calls.openProcess.size()),
           c.processOpened ? ", expected once, of the window's process" : ", expected never");
}

// The judgement and the reading of the name, each alone: the judgement
// reads no path, the reading opens no token.
void RunForegroundCase(const ForegroundCase& c) {
    const HWND window = c.window ? kWindow : nullptr;
    script = c.script;
    ExpectJudged(spintap::JudgeForegroundWindow(window), c.higherIntegrity);
    ExpectWellMadeCalls();
    ExpectWindowProcessAsked(c);
    Expect(calls.imageNameFlags.empty(), "the judgement asked for the program's path");

    calls = fakes::Calls{};
    char program[spintap::kProgramNameSize];
    std::memset(program, 'x', sizeof program); // what an earlier window left
    spintap::ReadWindowProgram(window, program);
    ExpectProgram(program, c.program);
    ExpectWellMadeCalls();
    ExpectWindowProcessAsked(c);
    Expect(calls.openProcessToken.empty() && calls.tokenInformation.empty(),
           "reading the program's name asked for a token");
}

// The converter's own level is read once: at the first window whose level
// is read, and never again, whatever it gave.
void RunOwnLevelReadOnce(bool readable) {
    struct Step {
        DWORD windowLevel;
        bool higher;
    };
    const std::vector<Step> steps =
        readable
            ? std::vector<Step>{{kHigh, true}, {kMedium, false}, {kSystem, true}, {kLow, false}}
            : std::vector<Step>{{kHigh, false}, {kSystem, false}};
    script = Game(kHigh, kMedium);
    script.ownLevelReadable = readable;
    for (const Step& step : steps) {
        script.windowLevel = step.windowLevel;
        ExpectJudged(spintap::JudgeForegroundWindow(kWindow), step.higher);
        // Readable now: still what the first reading gave.
        script.ownLevelReadable = true;
    }
    ExpectWellMadeCalls();
    const auto ownReads =
        std::count_if(calls.tokenInformation.begin(), calls.tokenInformation.end(),
                      [](const fakes::TokenInformationCall& c) { return c.own; });
    const auto ownOpens =
        std::count_if(calls.openProcessToken.begin(), calls.openProcessToken.end(),
                      [](const fakes::TokenCall& c) { return c.own; });
    Expect(ownOpens == 1 && ownReads == 1,
           "own token opened %d times and read %d times over %d windows, expected once each",
           static_cast<int>(ownOpens), static_cast<int>(ownReads), static_cast<int>(steps.size()));
    Expect(calls.openProcess.size() == steps.size(), "OpenProcess asked %d times, expected %d",
           static_cast<int>(calls.openProcess.size()), static_cast<int>(steps.size()));
}

// --- Console output ------------------------------------------------------

// "1Pの設定を行います。" and "す" in code page 932, as the messages are stored.
const char kSetUp1P[] =
    "1P\x82\xcc\x90\xdd\x92\xe8\x82\xf0\x8d\x73\x82\xa2\x82\xdc\x82\xb7\x81\x42";
const char kSu[] = "\x82\xb7";

// Prints through the core's printf; each text as the core gives it: a
// message as the format, or as an argument, with numbers. Each printf gives
// the length of its text in bytes.
void PrintTexts() {
    const int lengths[] = {
        spintap::printf("%s\n", kSetUp1P), spintap::printf("Turntable Delay = %d ms\n", 12),
        spintap::printf("\x82\xb7 OK!\n(debug)CntrID=%d\n\n", 0), // "す OK!..." as the format
    };
    const int expected[] = {21, 24, 24};
    for (int i = 0; i < 3; ++i) {
        Expect(lengths[i] == expected[i], "printf %d gave %d, expected %d", i + 1, lengths[i],
               expected[i]);
    }
}

void ExpectStdoutDecidedOnce() {
    Expect(calls.stdHandle == std::vector<DWORD>{kStdOutputHandle},
           "GetStdHandle asked %d times, expected once for STD_OUTPUT_HANDLE",
           static_cast<int>(calls.stdHandle.size()));
    Expect(calls.consoleMode == std::vector<HANDLE>{fakes::kStdout},
           "GetConsoleMode asked %d times, expected once of the standard output",
           static_cast<int>(calls.consoleMode.size()));
}

void ExpectWrites(const std::vector<fakes::Write>& expected) {
    for (const std::string& error : calls.errors) {
        Expect(false, "%s", error.c_str());
    }
    Expect(calls.writes.size() == expected.size(), "%d writes, expected %d",
           static_cast<int>(calls.writes.size()), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < std::min(calls.writes.size(), expected.size()); ++i) {
        const fakes::Write& a = calls.writes[i];
        const fakes::Write& e = expected[i];
        if (e.console) {
            Expect(a.console && a.wide == e.wide, "write %d: %s %s, expected WriteConsoleW %s",
                   static_cast<int>(i + 1), a.console ? "WriteConsoleW" : "fwrite",
                   a.console ? Shown(a.wide).c_str() : Shown(a.bytes).c_str(),
                   Shown(e.wide).c_str());
        } else {
            Expect(!a.console && a.bytes == e.bytes && a.flushed,
                   "write %d: %s %s%s, expected fwrite %s and fflush", static_cast<int>(i + 1),
                   a.console ? "WriteConsoleW" : "fwrite",
                   a.console ? Shown(a.wide).c_str() : Shown(a.bytes).c_str(),
                   a.flushed ? " and fflush" : "", Shown(e.bytes).c_str());
        }
    }
}

void RunConsoleTexts() {
    script.stdoutIsConsole = true;
    PrintTexts();
    ExpectStdoutDecidedOnce();
    ExpectWrites({{true, L"1Pの設定を行います。\r\n", "", false},
                  {true, L"Turntable Delay = 12 ms\r\n", "", false},
                  {true, L"す OK!\r\n(debug)CntrID=0\r\n\r\n", "", false}});
}

void RunStreamTexts() {
    script.stdoutIsConsole = false;
    PrintTexts();
    ExpectStdoutDecidedOnce();
    ExpectWrites({{false, L"", std::string(kSetUp1P) + "\n", true},
                  {false, L"", "Turntable Delay = 12 ms\n", true},
                  {false, L"", std::string(kSu) + " OK!\n(debug)CntrID=0\n\n", true}});
    Expect(calls.unflushedFlushes == 0, "%d flushes with nothing written", calls.unflushedFlushes);
}

// A console that does not take a text: the same bytes go out as to a file.
void RunConsoleWriteFails() {
    script.stdoutIsConsole = true;
    script.consoleWriteFails = true;
    PrintTexts();
    ExpectStdoutDecidedOnce();
    Expect(calls.failedConsoleWrites == 3, "WriteConsoleW tried %d times, expected 3",
           calls.failedConsoleWrites);
    ExpectWrites({{false, L"", std::string(kSetUp1P) + "\n", true},
                  {false, L"", "Turntable Delay = 12 ms\n", true},
                  {false, L"", std::string(kSu) + " OK!\n(debug)CntrID=0\n\n", true}});
}

// A text longer than the format buffer goes out cut to its first 1023
// bytes; printf still gives the whole length.
void RunLongText(bool console) {
    script.stdoutIsConsole = console;
    std::string text;
    for (int line = 0; line < 15; ++line) {
        text += std::string(99, static_cast<char>('a' + line)) + "\n";
    }
    const int length = spintap::printf("%s", text.c_str());
    Expect(length == 1500, "printf gave %d, expected 1500", length);
    const std::string cut = text.substr(0, 1023);
    std::wstring wide;
    for (const char c : cut) {
        if (c == '\n') {
            wide += L'\r';
        }
        wide += static_cast<wchar_t>(c);
    }
    ExpectWrites(
        {console ? fakes::Write{true, wide, "", false} : fakes::Write{false, L"", cut, true}});
}

// --- Timer resolution ----------------------------------------------------

void RunTimerResolution(bool kernel32, bool found) {
    script.kernel32Found = kernel32;
    script.setProcessInformationFound = found;
    spintap::KeepTimerResolutionWhenHidden();
    for (const std::string& error : calls.errors) {
        Expect(false, "%s", error.c_str());
    }
    Expect(calls.moduleHandle == std::vector<std::wstring>{L"kernel32.dll"},
           "GetModuleHandleW asked %d times, expected once for kernel32.dll",
           static_cast<int>(calls.moduleHandle.size()));
    Expect(calls.procAddress == (kernel32 ? std::vector<std::string>{"SetProcessInformation"}
                                          : std::vector<std::string>{}),
           "GetProcAddress asked %d times, expected %s", static_cast<int>(calls.procAddress.size()),
           kernel32 ? "once for SetProcessInformation" : "never");
    if (!kernel32 || !found) {
        Expect(calls.setProcessInformation.empty(), "SetProcessInformation called, yet not found");
        return;
    }
    Expect(calls.setProcessInformation.size() == 1, "SetProcessInformation called %d times",
           static_cast<int>(calls.setProcessInformation.size()));
    if (calls.setProcessInformation.empty()) {
        return;
    }
    const fakes::SetProcessInformationCall& call = calls.setProcessInformation[0];
    // ProcessPowerThrottling is 4 in PROCESS_INFORMATION_CLASS; its state is
    // three ULONGs: Version (PROCESS_POWER_THROTTLING_CURRENT_VERSION, 1),
    // ControlMask, StateMask. IGNORE_TIMER_RESOLUTION is 0x4; a clear state
    // bit turns the throttling off.
    Expect(call.process == GetCurrentProcess(), "asked for process %p, not the converter's own",
           call.process);
    Expect(static_cast<int>(call.what) == 4,
           "information class %d, expected ProcessPowerThrottling (4)",
           static_cast<int>(call.what));
    Expect(call.size == 12, "state of %lu bytes, expected 12", call.size);
    Expect(call.state.Version == 1 && call.state.ControlMask == 0x4 && call.state.StateMask == 0,
           "state Version %lu ControlMask %#lx StateMask %#lx, expected 1, "
           "IGNORE_TIMER_RESOLUTION (0x4), 0",
           call.state.Version, call.state.ControlMask, call.state.StateMask);
}

// --- The cases -----------------------------------------------------------

struct Case {
    std::string name;
    void (*run)(const void*);
    const void* data;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const ForegroundCase& c : kForegroundCases) {
        cases.push_back(
            {std::string("foreground: ") + c.name,
             [](const void* d) { RunForegroundCase(*static_cast<const ForegroundCase*>(d)); }, &c});
    }
    cases.push_back({"foreground: own level read once, across windows",
                     [](const void*) { RunOwnLevelReadOnce(true); }, nullptr});
    cases.push_back({"foreground: own level unreadable at first stays so",
                     [](const void*) { RunOwnLevelReadOnce(false); }, nullptr});
    cases.push_back({"console: each text once, as UTF-16 through WriteConsoleW",
                     [](const void*) { RunConsoleTexts(); }, nullptr});
    cases.push_back({"console: a file or a pipe gets the bytes unchanged, one write each",
                     [](const void*) { RunStreamTexts(); }, nullptr});
    cases.push_back({"console: a text the console does not take goes out as to a file",
                     [](const void*) { RunConsoleWriteFails(); }, nullptr});
    cases.push_back({"console: a text longer than the buffer, cut, to a file",
                     [](const void*) { RunLongText(false); }, nullptr});
    cases.push_back({"console: a text longer than the buffer, cut, to a console",
                     [](const void*) { RunLongText(true); }, nullptr});
    cases.push_back({"timer resolution: SetProcessInformation asked to honour it",
                     [](const void*) { RunTimerResolution(true, true); }, nullptr});
    cases.push_back({"timer resolution: no SetProcessInformation, nothing asked",
                     [](const void*) { RunTimerResolution(true, false); }, nullptr});
    cases.push_back({"timer resolution: no kernel32 handle, nothing asked",
                     [](const void*) { RunTimerResolution(false, false); }, nullptr});
    return cases;
}

int RunOne(const Case& c) {
    c.run(c.data);
    std::printf("%s %s\n", problems.empty() ? "ok  " : "FAIL", c.name.c_str());
    for (const std::string& problem : problems) {
        std::printf("       %s\n", problem.c_str());
    }
    std::fflush(stdout);
    return problems.empty() ? 0 : 1;
}

// Runs case `index` in a new process of this program, with this one's
// standard handles; gives whether it passed.
bool RunInChild(const Case& c, std::size_t index) {
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) {
        std::printf("FAIL %s: GetModuleFileNameW failed\n", c.name.c_str());
        return false;
    }
    std::wstring command = L"\"" + std::wstring(self) + L"\" --case " + std::to_wstring(index);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    PROCESS_INFORMATION child{};
    std::fflush(stdout);
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
        std::printf("FAIL %s: could not start it (error %lu)\n", c.name.c_str(), GetLastError());
        return false;
    }
    DWORD status = 1;
    if (WaitForSingleObject(child.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(child.hProcess, 3);
        std::printf("FAIL %s: did not end within 60 s\n", c.name.c_str());
    } else {
        GetExitCodeProcess(child.hProcess, &status);
        if (status != 0 && status != 1) {
            std::printf("FAIL %s: ended with status %#lx\n", c.name.c_str(), status);
        }
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<Case> cases = Cases();
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        const std::size_t index = std::strtoul(argv[2], nullptr, 10);
        return index < cases.size() ? RunOne(cases[index]) : 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Case& c : cases) {
            std::printf("%s\n", c.name.c_str());
        }
        return 0;
    }
    // The cases named on the command line, in the order of the table; all of
    // them when none is named.
    std::vector<bool> chosen(cases.size(), argc == 1);
    bool unknown = false;
    for (int a = 1; a < argc; ++a) {
        bool found = false;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].name == argv[a]) {
                chosen[i] = true;
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "unknown test: %s\n", argv[a]);
            unknown = true;
        }
    }
    if (unknown) {
        std::fprintf(stderr, "the tests are:\n");
        for (const Case& c : cases) {
            std::fprintf(stderr, "  %s\n", c.name.c_str());
        }
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (chosen[i]) {
            (RunInChild(cases[i], i) ? passed : failed) += 1;
        }
    }
    std::printf("Windows binding: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
