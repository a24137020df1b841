// The console control handler. Written against the Windows names, so that
// the stand-in, which delivers events on a thread of its own as Windows does,
// runs this very code in the tests.
#include "console_control.h"

#include "platform.h"

#include <atomic>
#include <cstdio>

namespace spintap {
namespace {

// Windows ends the process 5 s after a close reaches the handler; the rest
// of a polling cycle and the final release take a few milliseconds.
constexpr DWORD kCloseWaitMs = 2000;

enum Phase : int {
    kBeforeLoop,   // nothing is held: an event ends the process at once
    kConverting,   // keys may be held: an event asks the main thread to end
    kEndRequested, // asked; the main thread sees it at the end of the cycle
    kEnding,       // the handler is ending the process before the loop
    kReleased,     // the final release is done
};

// Shared between the main thread and the handler's thread.
std::atomic<int> phase{kBeforeLoop};
HANDLE keysReleased = nullptr;

// Ends the process on the spot, from the handler's thread. TerminateProcess
// rather than ExitProcess: the main thread is stopped wherever it is, maybe
// holding a lock of the C runtime or of the joystick driver, and the DLLs'
// exit code that ExitProcess runs could wait for that lock for ever. The
// output is flushed first, as exit would.
[[noreturn]] void EndProcess() {
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 0);
    ExitProcess(0); // not reached: terminating the own process does not return
}

BOOL WINAPI OnConsoleControl(DWORD event) {
    int expected = kBeforeLoop;
    if (phase.compare_exchange_strong(expected, kEnding)) {
        EndProcess();
    }
    expected = kConverting;
    phase.compare_exchange_strong(expected, kEndRequested);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        return TRUE; // handled; the process goes on until the release is done
    }
    // A close (or a logoff or shutdown): the process ends when this returns.
    WaitForSingleObject(keysReleased, kCloseWaitMs);
    EndProcess();
}

} // namespace

void InstallConsoleControlHandler() {
    phase = kBeforeLoop;
    keysReleased = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void DeferConsoleControl() {
    // Fails only when the handler is already ending the process.
    int expected = kBeforeLoop;
    phase.compare_exchange_strong(expected, kConverting);
}

bool ConsoleControlRequested() {
    const int now = phase;
    return now == kEndRequested || now == kEnding;
}

void ReportKeysReleased() {
    phase = kReleased;
    SetEvent(keysReleased);
}

} // namespace spintap
