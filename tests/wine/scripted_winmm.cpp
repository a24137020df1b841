// A scripted joystick: a winmm.dll of the tests' own, put beside the program
// under test and loaded by Wine in place of its own (WINEDLLOVERRIDES=
// "winmm=n,b"). It answers joyGetNumDevs and joyGetPosEx from a script,
// counts the program's polling cycles, can type a console key at a chosen
// point, and logs every call with a QueryPerformanceCounter stamp, so that
// the key events seen by the observer can be placed in their cycle.
//
// Environment:
//   SPINTAP_JOYSTICK_SCRIPT  the script (a Windows path)
//   SPINTAP_JOYSTICK_LOG     the log it writes (a Windows path)
//
// Script, one record a line ('#' starts a comment):
//   devs N                     what joyGetNumDevs answers
//   present ID...              ids at which a controller answers; every other
//                              id fails with JOYERR_PARMS (165), as Wine's own
//                              winmm does where no controller is
//   phase ID N STATE...        a phase of the controller assignment: STATE
//                              is shown until id ID has been sampled N times
//                              in this phase; phases run in order, and after
//                              the last one every controller shows nothing
//                              pressed until the polling loop starts
//   learn ID N STATE...        a phase of the layout learning that follows
//                              the assignment (spintap-any): the same as a
//                              phase, logged as learning; every learn record
//                              comes after the last phase record
//   cycles FIRST LAST STATE... what the controllers show in polling cycles
//                              FIRST to LAST (1 is the first cycle)
//   key pause                  type a console key during the start pause
//   key after N                type a console key when cycle N has slept
//   key phase P                type a console key at the first sample of
//                              phase P (from 0, learn records counted too)
//   ctrl EVENT pause|after N|phase P
//                              raise a console control event (EVENT c,
//                              break or close) as the start pause begins,
//                              when cycle N has slept, or at the first
//                              sample of phase P (from 0, learn records
//                              counted too); see "Console control events"
//                              below
//   ctrl watch                 only log the control events that come
//   refuse FIRST LAST          in polling cycles FIRST to LAST, SendInput
//                              inserts nothing, as where Windows refuses
//                              injected input: it gives 0 with
//                              ERROR_ACCESS_DENIED, and no hook sees the event
//   nowindow FIRST LAST        in polling cycles FIRST to LAST,
//                              GetForegroundWindow gives no window, as while
//                              the secure desktop is in front
// STATE is one token per controller, "ID:BUTTONS:X:Y[:Z[:R[:U[:V[:POV]]]]]"
// (numbers in C syntax; an axis left out is centred, 32767, and the hat
// centred, JOY_POVCENTERED) or "ID:fail" (the sample fails with
// JOYERR_UNPLUGGED); a present id that a record leaves out shows nothing
// pressed with every axis and the hat centred.
//
// The polling loop is found by the program's own calls: the start pause is
// its one Sleep of a second or more (seen through the program's import of
// Sleep, which is pointed here), and every cycle ends with timeEndPeriod.
//
// Log, one record a line, "OUT" the size of the program's standard output
// after flushing it (msvcrt's stdout is shared with the program):
//   init QPC acp=N oemcp=N sleep-hook=0|1 script=0|1 qpc-frequency=N
//   devs QPC RESULT OUT
//   sample QPC WHERE ID RESULT DWSIZE DWFLAGS BUTTONS X Y Z R U V POV OUT
//          WHERE is a<phase> (phase index from 0, or a<phases> after the
//          last) during the assignment, l<phase> from the first learn
//          phase on (the index counts every phase), c<cycle> in the loop
//   begin QPC PERIOD CYCLE OUT      timeBeginPeriod
//   pause QPC MS PHASES OUT         the start pause, before it sleeps;
//                                   PHASES: phases gone through (learn
//                                   records counted too)
//   sleep QPC MS CYCLE OUT          any other Sleep (CYCLE 0 before the loop)
//   end QPC PERIOD CYCLE OUT        timeEndPeriod
//   key QPC WHERE WRITTEN           a console key was typed (WHERE: pause,
//                                   cycle or phase)
//   error TEXT                      the script could not be read
//   ctrl-raise QPC EVENT WHERE OK   a control event was raised
//   ctrl QPC EVENT WHERE            a control event reached the process
//   buffered QPC WRITTEN PRINTED    output was waiting in the program's buffer
//   send QPC COUNT SIZE SENT ERROR WHERE
//                                   a SendInput of the program: what it gave,
//                                   and GetLastError where it sent fewer
//   foreground QPC HWND WHERE       a GetForegroundWindow of the program
#define WIN32_LEAN_AND_MEAN
#define _WINMM_ // this module defines the winmm functions it declares
#include <windows.h>

#include <mmsystem.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxIds = 32;
constexpr int kMaxPhases = 1024;
constexpr int kMaxCycleBlocks = 1024;
constexpr int kMaxCycleRanges = 16;
constexpr DWORD kCentre = 32767;
constexpr DWORD kStartPauseAtLeastMs = 1000;

constexpr int kAxisCount = 6; // X, Y, Z, R, U, V

struct ControllerState {
    bool fails;
    DWORD buttons;
    DWORD axes[kAxisCount];
    DWORD pov;
};

struct Shown {
    ControllerState ids[kMaxIds];
};

struct Phase {
    int untilId;
    long untilCount;
    Shown shown;
};

struct CycleBlock {
    long first;
    long last;
    Shown shown;
};

struct CycleRanges {
    long first[kMaxCycleRanges];
    long last[kMaxCycleRanges];
    int count;
};

DWORD devs = 16;
bool present[kMaxIds];
Phase phases[kMaxPhases];
int phaseCount;
CycleBlock cycleBlocks[kMaxCycleBlocks];
int cycleBlockCount;
bool keyInPause;
long keyAfterCycle = -1;
CycleRanges refusedCycles;
CycleRanges noWindowCycles;
long keyAtPhase = -1;
bool keyTypedInPhase;

bool scriptRead;
HANDLE logFile = INVALID_HANDLE_VALUE;
int phase;         // the assignment phase now shown
long phaseSamples; // samples of the phase's id so far in this phase
bool looping;      // the start pause has begun; cycles are counted
long cycle;        // the polling cycle now running, from 1

using SleepFunction = VOID(WINAPI*)(DWORD);
SleepFunction realSleep = Sleep;
bool sleepHooked;

long long Now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

void Log(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void Log(const char* format, ...) {
    if (logFile == INVALID_HANDLE_VALUE) {
        return;
    }
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length <= 0) {
        return;
    }
    const DWORD size = length < static_cast<int>(sizeof line) ? static_cast<DWORD>(length)
                                                              : DWORD{sizeof line - 1};
    DWORD written = 0;
    WriteFile(logFile, line, size, &written, nullptr);
}

long long OutputPosition() {
    LARGE_INTEGER zero{};
    LARGE_INTEGER position{};
    if (!SetFilePointerEx(GetStdHandle(STD_OUTPUT_HANDLE), zero, &position, FILE_CURRENT)) {
        return -1;
    }
    return position.QuadPart;
}

// What the program has printed so far. The program writes its output as it
// prints it; bytes that still wait in the shared msvcrt stream's buffer are
// flushed here, so that every record places the output right, and logged as
// "buffered", which the tests report: a prompt held back in a buffer is a
// prompt the user does not see.
long long OutputSize() {
    const long long written = OutputPosition();
    fflush(stdout);
    const long long printed = OutputPosition();
    if (written != printed) {
        Log("buffered %lld %lld %lld\n", Now(), written, printed);
    }
    return printed;
}

ControllerState NothingPressed() {
    ControllerState state{};
    for (DWORD& axis : state.axes) {
        axis = kCentre;
    }
    state.pov = JOY_POVCENTERED;
    return state;
}

void ShowNothingPressed(Shown& shown) {
    for (ControllerState& state : shown.ids) {
        state = NothingPressed();
    }
}

bool ReadState(const char* token, Shown& shown) {
    char* rest = nullptr;
    const long id = strtol(token, &rest, 0);
    if (rest == token || *rest != ':' || id < 0 || id >= kMaxIds) {
        return false;
    }
    ControllerState& state = shown.ids[id];
    if (strcmp(rest + 1, "fail") == 0) {
        state.fails = true;
        return true;
    }
    // BUTTONS, X and Y, then any of Z, R, U, V and POV in that order.
    constexpr int kLeastFields = 3;
    constexpr int kMostFields = 2 + kAxisCount;
    DWORD values[kMostFields];
    const char* field = rest + 1;
    int count = 0;
    for (;;) {
        values[count++] = static_cast<DWORD>(strtoul(field, &rest, 0));
        if (rest == field || (*rest != ':' && *rest != '\0')) {
            return false;
        }
        if (*rest == '\0') {
            break;
        }
        if (count == kMostFields) {
            return false;
        }
        field = rest + 1;
    }
    if (count < kLeastFields) {
        return false;
    }
    state = NothingPressed();
    state.buttons = values[0];
    for (int i = 1; i < count && i <= kAxisCount; ++i) {
        state.axes[i - 1] = values[i];
    }
    if (count == kMostFields) {
        state.pov = values[kMostFields - 1];
    }
    return true;
}

bool ReadStates(char* context, Shown& shown) {
    ShowNothingPressed(shown);
    while (char* token = strtok_r(nullptr, " \t\r\n", &context)) {
        if (!ReadState(token, shown)) {
            return false;
        }
    }
    return true;
}

// --- Console control events ---------------------------------------------
// Ctrl+C is raised the system's way, by GenerateConsoleCtrlEvent. Ctrl+Break
// (which GenerateConsoleCtrlEvent refuses under Wine) and the close of the
// console window are delivered the way the system delivers every control
// event: a new thread on kernelbase's CtrlRoutine, which runs the handlers.
// A handler of this DLL's own, installed as the loop starts or just before
// an event is raised, so after the program's and hence called before it,
// logs each delivery and passes it on. Raising waits (bounded) until the
// delivery has begun, so the event comes within the call that raised it.

enum class CtrlWhen { None, Pause, AfterCycle, Phase };

constexpr DWORD kCtrlDeliveryWaitMs = 2000;

CtrlWhen ctrlWhen = CtrlWhen::None;
DWORD ctrlEvent;
long ctrlAt;
bool ctrlWatch;
bool ctrlRaised;
HANDLE ctrlDelivered;   // set by the watching handler
HANDLE ctrlRaiseLogged; // set once the raise is in the log

// The first learn record's phase index; kMaxPhases when there is none.
int firstLearningPhase = kMaxPhases;

void Where(char* text, size_t size) {
    if (looping) {
        snprintf(text, size, "c%ld", cycle);
    } else {
        snprintf(text, size, "%c%d", phase >= firstLearningPhase ? 'l' : 'a', phase);
    }
}

BOOL WINAPI WatchCtrl(DWORD event) {
    char where[24];
    Where(where, sizeof where);
    Log("ctrl %lld %lu %s\n", Now(), event, where);
    SetEvent(ctrlDelivered);
    // The program's handler may end the process at once: let the raising
    // thread log the raise first, or the log would miss it.
    if (ctrlRaised) {
        WaitForSingleObject(ctrlRaiseLogged, kCtrlDeliveryWaitMs);
    }
    return FALSE; // on to the program's handler
}

void StartWatchingCtrl() {
    if (ctrlDelivered == nullptr) {
        ctrlDelivered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ctrlRaiseLogged = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        SetConsoleCtrlHandler(WatchCtrl, TRUE);
    }
}

bool ReadCtrlRecord(char* context) {
    const char* what = strtok_r(nullptr, " \t\r\n", &context);
    if (what != nullptr && strcmp(what, "watch") == 0) {
        ctrlWatch = true;
        return true;
    }
    const char* when = strtok_r(nullptr, " \t\r\n", &context);
    const char* at = strtok_r(nullptr, " \t\r\n", &context);
    if (what == nullptr || when == nullptr) {
        return false;
    }
    if (strcmp(what, "c") == 0) {
        ctrlEvent = CTRL_C_EVENT;
    } else if (strcmp(what, "break") == 0) {
        ctrlEvent = CTRL_BREAK_EVENT;
    } else if (strcmp(what, "close") == 0) {
        ctrlEvent = CTRL_CLOSE_EVENT;
    } else {
        return false;
    }
    char* end = nullptr;
    ctrlAt = at != nullptr ? strtol(at, &end, 0) : 0;
    if (strcmp(when, "pause") == 0 && at == nullptr) {
        ctrlWhen = CtrlWhen::Pause;
    } else if (strcmp(when, "after") == 0 && at != nullptr && *end == '\0') {
        ctrlWhen = CtrlWhen::AfterCycle;
    } else if (strcmp(when, "phase") == 0 && at != nullptr && *end == '\0') {
        ctrlWhen = CtrlWhen::Phase;
    } else {
        return false;
    }
    return true;
}

void RaiseCtrlIfDue(CtrlWhen now) {
    const bool due = now == CtrlWhen::Pause        ? true
                     : now == CtrlWhen::AfterCycle ? cycle == ctrlAt
                                                   : phase == ctrlAt;
    if (ctrlRaised || ctrlWhen != now || !due) {
        return;
    }
    ctrlRaised = true;
    StartWatchingCtrl();
    BOOL ok = FALSE;
    if (ctrlEvent == CTRL_C_EVENT) {
        ok = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    } else {
        // Through void (*)(), the one function type a cast may go through
        // without a cast-function-type warning.
        const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
        const HANDLE thread =
            routine != nullptr
                ? CreateThread(nullptr, 0, routine,
                               reinterpret_cast<void*>(static_cast<ULONG_PTR>(ctrlEvent)), 0,
                               nullptr)
                : nullptr;
        ok = thread != nullptr;
        if (thread != nullptr) {
            CloseHandle(thread);
        }
    }
    char where[24];
    Where(where, sizeof where);
    Log("ctrl-raise %lld %lu %s %d\n", Now(), ctrlEvent, where, ok ? 1 : 0);
    SetEvent(ctrlRaiseLogged);
    WaitForSingleObject(ctrlDelivered, kCtrlDeliveryWaitMs);
}

bool ReadRecord(char* line) {
    char* context = nullptr;
    const char* word = strtok_r(line, " \t\r\n", &context);
    if (word == nullptr || word[0] == '#') {
        return true;
    }
    auto number = [&context](long& value) {
        const char* token = strtok_r(nullptr, " \t\r\n", &context);
        if (token == nullptr) {
            return false;
        }
        char* end = nullptr;
        value = strtol(token, &end, 0);
        return *end == '\0';
    };
    long a = 0;
    long b = 0;
    if (strcmp(word, "devs") == 0) {
        if (!number(a)) {
            return false;
        }
        devs = static_cast<DWORD>(a);
        return true;
    }
    if (strcmp(word, "present") == 0) {
        while (number(a)) {
            if (a < 0 || a >= kMaxIds) {
                return false;
            }
            present[a] = true;
        }
        return true;
    }
    const bool learning = strcmp(word, "learn") == 0;
    if (strcmp(word, "phase") == 0 || learning) {
        // No assignment phase after a learning one: learning follows it.
        if (phaseCount == kMaxPhases || (!learning && firstLearningPhase < kMaxPhases) ||
            !number(a) || !number(b)) {
            return false;
        }
        if (learning && firstLearningPhase == kMaxPhases) {
            firstLearningPhase = phaseCount;
        }
        Phase& next = phases[phaseCount++];
        next.untilId = static_cast<int>(a);
        next.untilCount = b;
        return ReadStates(context, next.shown);
    }
    if (strcmp(word, "cycles") == 0) {
        if (cycleBlockCount == kMaxCycleBlocks || !number(a) || !number(b)) {
            return false;
        }
        CycleBlock& next = cycleBlocks[cycleBlockCount++];
        next.first = a;
        next.last = b;
        return ReadStates(context, next.shown);
    }
    if (strcmp(word, "key") == 0) {
        const char* when = strtok_r(nullptr, " \t\r\n", &context);
        if (when != nullptr && strcmp(when, "pause") == 0) {
            keyInPause = true;
            return true;
        }
        if (when != nullptr && strcmp(when, "after") == 0 && number(a)) {
            keyAfterCycle = a;
            return true;
        }
        if (when != nullptr && strcmp(when, "phase") == 0 && number(a)) {
            keyAtPhase = a;
            return true;
        }
        return false;
    }
    if (strcmp(word, "ctrl") == 0) {
        return ReadCtrlRecord(context);
    }
    if (strcmp(word, "refuse") == 0 || strcmp(word, "nowindow") == 0) {
        CycleRanges& ranges = word[0] == 'r' ? refusedCycles : noWindowCycles;
        if (ranges.count == kMaxCycleRanges || !number(a) || !number(b)) {
            return false;
        }
        ranges.first[ranges.count] = a;
        ranges.last[ranges.count] = b;
        ++ranges.count;
        return true;
    }
    return false;
}

bool InRanges(const CycleRanges& ranges) {
    for (int i = 0; looping && i < ranges.count; ++i) {
        if (ranges.first[i] <= cycle && cycle <= ranges.last[i]) {
            return true;
        }
    }
    return false;
}

bool ReadScript() {
    const char* path = getenv("SPINTAP_JOYSTICK_SCRIPT");
    FILE* script = path != nullptr ? fopen(path, "r") : nullptr;
    if (script == nullptr) {
        Log("error cannot open the script %s\n", path != nullptr ? path : "(unset)");
        return false;
    }
    char line[4096];
    int number = 0;
    bool ok = true;
    while (ok && fgets(line, sizeof line, script) != nullptr) {
        ++number;
        ok = ReadRecord(line);
    }
    fclose(script);
    if (!ok) {
        Log("error bad script line %d\n", number);
    }
    return ok;
}

// A key-down with a character, then its key-up: Wine's _kbhit passes over
// the last record in the queue, so a lone key-down would not be seen.
void TypeConsoleKey(const char* where) {
    INPUT_RECORD records[2] = {};
    for (INPUT_RECORD& record : records) {
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = 'Q';
        record.Event.KeyEvent.wVirtualScanCode = 0x10;
        record.Event.KeyEvent.uChar.AsciiChar = 'q';
    }
    records[0].Event.KeyEvent.bKeyDown = TRUE;
    records[1].Event.KeyEvent.bKeyDown = FALSE;
    DWORD written = 0;
    WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), records, 2, &written);
    Log("key %lld %s %lu\n", Now(), where, written);
}

VOID WINAPI ScriptedSleep(DWORD ms) {
    if (!looping && ms >= kStartPauseAtLeastMs) {
        Log("pause %lld %lu %d %lld\n", Now(), ms, phase, OutputSize());
        looping = true;
        cycle = 1;
        if (keyInPause) {
            TypeConsoleKey("pause");
        }
        if (ctrlWatch) {
            StartWatchingCtrl();
        }
        RaiseCtrlIfDue(CtrlWhen::Pause);
    } else {
        Log("sleep %lld %lu %ld %lld\n", Now(), ms, looping ? cycle : 0L, OutputSize());
    }
    realSleep(ms);
}

// What the program's key events and its looks at the window in front gave
// it: each SendInput and GetForegroundWindow of the program is seen through
// its import, pointed here, answered as the script's refuse and nowindow
// records say, and logged with its result.
using SendInputFunction = UINT(WINAPI*)(UINT, LPINPUT, int);
using GetForegroundWindowFunction = HWND(WINAPI*)();
SendInputFunction realSendInput;
GetForegroundWindowFunction realGetForegroundWindow;

UINT WINAPI LoggedSendInput(UINT count, LPINPUT inputs, int size) {
    UINT sent = 0;
    if (InRanges(refusedCycles)) {
        SetLastError(ERROR_ACCESS_DENIED);
    } else {
        sent = realSendInput(count, inputs, size);
    }
    const DWORD error = sent == count ? 0UL : GetLastError();
    char where[24];
    Where(where, sizeof where);
    Log("send %lld %u %d %u %lu %s\n", Now(), count, size, sent, error, where);
    return sent;
}

HWND WINAPI LoggedGetForegroundWindow() {
    const HWND window = InRanges(noWindowCycles) ? nullptr : realGetForegroundWindow();
    char where[24];
    Where(where, sizeof where);
    Log("foreground %lld %p %s\n", Now(), static_cast<void*>(window), where);
    return window;
}

// Points the program's import of `function` from `dll` to `replacement`,
// and gives what it pointed to before (nullptr where the program does not
// import it). The loader has bound the imports before DllMain runs.
void* HookImport(const char* dllName, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), dllName) != 0 ||
            dll->OriginalFirstThunk == 0) {
            continue;
        }
        auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) {
                continue;
            }
            DWORD old = 0;
            if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                                &old)) {
                return nullptr;
            }
            void* const before = reinterpret_cast<void*>(slot->u1.Function);
            slot->u1.Function = reinterpret_cast<DWORD_PTR>(replacement);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, old, &old);
            return before;
        }
    }
    return nullptr;
}

// Through void (*)(), the one function type a cast may go through without a
// cast-function-type warning.
template <typename Function> Function AsFunction(void* address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

template <typename Function> void* AsAddress(Function function) {
    return reinterpret_cast<void*>(reinterpret_cast<void (*)()>(function));
}

bool HookSleep() {
    return HookImport("kernel32.dll", "Sleep", AsAddress(&ScriptedSleep)) != nullptr;
}

void HookKeysAndForeground() {
    realSendInput = AsFunction<SendInputFunction>(
        HookImport("user32.dll", "SendInput", AsAddress(&LoggedSendInput)));
    realGetForegroundWindow = AsFunction<GetForegroundWindowFunction>(
        HookImport("user32.dll", "GetForegroundWindow", AsAddress(&LoggedGetForegroundWindow)));
}

void Start() {
    const char* path = getenv("SPINTAP_JOYSTICK_LOG");
    if (path != nullptr) {
        logFile = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    scriptRead = ReadScript();
    sleepHooked = HookSleep();
    HookKeysAndForeground();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    Log("init %lld acp=%u oemcp=%u sleep-hook=%d script=%d qpc-frequency=%lld\n", Now(), GetACP(),
        GetOEMCP(), sleepHooked ? 1 : 0, scriptRead ? 1 : 0, frequency.QuadPart);
}

const Shown* ShownNow() {
    static Shown nothing = [] {
        Shown shown;
        ShowNothingPressed(shown);
        return shown;
    }();
    if (!looping) {
        return phase < phaseCount ? &phases[phase].shown : &nothing;
    }
    for (int i = 0; i < cycleBlockCount; ++i) {
        if (cycleBlocks[i].first <= cycle && cycle <= cycleBlocks[i].last) {
            return &cycleBlocks[i].shown;
        }
    }
    return &nothing;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        Start();
    }
    return TRUE;
}

UINT WINAPI joyGetNumDevs() {
    Log("devs %lld %lu %lld\n", Now(), devs, OutputSize());
    return devs;
}

MMRESULT WINAPI joyGetPosEx(UINT id, LPJOYINFOEX info) {
    if (!looping) {
        RaiseCtrlIfDue(CtrlWhen::Phase);
        if (!keyTypedInPhase && phase == keyAtPhase) {
            keyTypedInPhase = true;
            TypeConsoleKey("phase");
        }
    }
    const long long stamp = Now();
    MMRESULT result = JOYERR_PARMS;
    const ControllerState* state = nullptr;
    if (scriptRead && id < kMaxIds && present[id]) {
        state = &ShownNow()->ids[id];
        result = state->fails ? MMRESULT{JOYERR_UNPLUGGED} : MMRESULT{JOYERR_NOERROR};
    }
    const DWORD size = info != nullptr ? info->dwSize : 0;
    const DWORD flags = info != nullptr ? info->dwFlags : 0;
    if (result == JOYERR_NOERROR && info != nullptr) {
        // Only the fields the caller asked for are filled; dwSize and dwFlags
        // stay as they were, as with the system's winmm.
        info->dwXpos = state->axes[0];
        info->dwYpos = state->axes[1];
        info->dwZpos = state->axes[2];
        info->dwRpos = state->axes[3];
        info->dwUpos = state->axes[4];
        info->dwVpos = state->axes[5];
        info->dwButtons = state->buttons;
        info->dwButtonNumber = static_cast<DWORD>(__builtin_popcount(state->buttons));
        info->dwPOV = state->pov;
    }
    char where[24];
    Where(where, sizeof where);
    // What the controller showed; zeros where it did not answer.
    const ControllerState shown = state != nullptr ? *state : ControllerState{};
    Log("sample %lld %s %u %u %lu %lu %lu %lu %lu %lu %lu %lu %lu %lu %lld\n", stamp, where, id,
        result, size, flags, shown.buttons, shown.axes[0], shown.axes[1], shown.axes[2],
        shown.axes[3], shown.axes[4], shown.axes[5], shown.pov, OutputSize());
    if (!looping && phase < phaseCount && static_cast<int>(id) == phases[phase].untilId &&
        ++phaseSamples >= phases[phase].untilCount) {
        ++phase;
        phaseSamples = 0;
    }
    return result;
}

MMRESULT WINAPI timeBeginPeriod(UINT period) {
    Log("begin %lld %u %ld %lld\n", Now(), period, looping ? cycle : 0L, OutputSize());
    return TIMERR_NOERROR;
}

MMRESULT WINAPI timeEndPeriod(UINT period) {
    Log("end %lld %u %ld %lld\n", Now(), period, looping ? cycle : 0L, OutputSize());
    if (looping) {
        if (cycle == keyAfterCycle) {
            TypeConsoleKey("cycle");
        }
        RaiseCtrlIfDue(CtrlWhen::AfterCycle);
        ++cycle;
    }
    return TIMERR_NOERROR;
}

} // extern "C"
