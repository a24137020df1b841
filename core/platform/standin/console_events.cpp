// Console control events in the stand-in: handlers, events, process exit.
//
// As on Windows, a handler runs on a thread of its own while the main thread
// goes on. To keep a test deterministic the two take turns: the thread that
// raises an event waits until the handler has returned or is waiting in
// WaitForSingleObject, and SetEvent waits until the handler it wakes has
// returned or ended the process. So only one thread is ever inside the
// stand-in, and its records need no lock.
#include "console_events.h"

#include "standin.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace standin {
namespace {

// A handler that neither returns nor waits in this long has hung the test.
constexpr std::chrono::seconds kTurnLimit{10};

struct Event {
    bool manualReset;
    bool signalled;
    int waiters; // handlers inside WaitForSingleObject on it
};

struct HandlerThread {
    std::thread thread;
    bool done = false; // returned from the handlers; joined next
};

struct ConsoleEvents {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PHANDLER_ROUTINE> handlers;
    std::deque<Event> events; // a HANDLE points at one of these
    std::list<HandlerThread> threads;
    bool handlerHasTurn = false; // a handler thread runs, its raiser waits

    ~ConsoleEvents() {
        // At exit, with a handler still waiting for an event.
        for (HandlerThread& t : threads) {
            if (t.thread.joinable()) {
                t.thread.detach();
            }
        }
    }
};

ConsoleEvents& consoleEvents() {
    static ConsoleEvents c;
    return c;
}

// Waits until the handler thread that has the turn returns it, then joins
// the threads that are done.
void WaitForTurnBack(std::unique_lock<std::mutex>& lock, const char* what) {
    ConsoleEvents& c = consoleEvents();
    if (!c.changed.wait_for(lock, kTurnLimit, [&c] { return !c.handlerHasTurn; })) {
        std::fprintf(stderr, "stand-in: a console control handler hung after %s\n", what);
        std::abort();
    }
    for (auto it = c.threads.begin(); it != c.threads.end();) {
        if (it->done) {
            it->thread.join(); // it only has to leave its function
            it = c.threads.erase(it);
        } else {
            ++it;
        }
    }
}

[[noreturn]] void EndProcess(UINT exitCode) {
    if (script().atExit) {
        script().atExit(exitCode);
    }
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode & 0xFF));
}

void DeliverOnThisThread(HandlerThread* self, DWORD event, std::vector<PHANDLER_ROUTINE> handlers) {
    bool handled = false;
    for (auto it = handlers.rbegin(); it != handlers.rend() && !handled; ++it) {
        handled = (*it)(event) != FALSE;
    }
    const bool endsProcess =
        event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (!handled || endsProcess) {
        EndProcess(static_cast<UINT>(kControlEventExitStatus));
    }
    const std::lock_guard<std::mutex> lock(consoleEvents().mutex);
    self->done = true;
    consoleEvents().handlerHasTurn = false;
    consoleEvents().changed.notify_all();
}

} // namespace

void ResetConsoleEvents() {
    ConsoleEvents& c = consoleEvents();
    std::list<HandlerThread> threads;
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        threads.swap(c.threads);
        c.handlers.clear();
    }
    // A handler still waiting for an event goes on at its time-out, and a
    // close ends the process then, as on Windows.
    for (HandlerThread& t : threads) {
        t.thread.join();
    }
    const std::lock_guard<std::mutex> lock(c.mutex);
    c.events.clear();
    c.handlerHasTurn = false;
}

void RaiseConsoleControl(DWORD event) {
    ConsoleEvents& c = consoleEvents();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.handlerHasTurn = true;
    HandlerThread& t = c.threads.emplace_back();
    t.thread = std::thread(DeliverOnThisThread, &t, event, c.handlers);
    WaitForTurnBack(lock, "its event");
}

} // namespace standin

using standin::consoleEvents;

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE HandlerRoutine, BOOL Add) {
    if (HandlerRoutine == nullptr) {
        return FALSE; // ignoring Ctrl+C altogether is not modelled
    }
    const std::lock_guard<std::mutex> lock(consoleEvents().mutex);
    std::vector<PHANDLER_ROUTINE>& handlers = consoleEvents().handlers;
    if (Add != FALSE) {
        handlers.push_back(HandlerRoutine);
        return TRUE;
    }
    const auto it = std::find(handlers.rbegin(), handlers.rend(), HandlerRoutine);
    if (it == handlers.rend()) {
        return FALSE;
    }
    handlers.erase(std::next(it).base());
    return TRUE;
}

HANDLE CreateEventW(void*, BOOL bManualReset, BOOL bInitialState, const wchar_t*) {
    const std::lock_guard<std::mutex> lock(consoleEvents().mutex);
    consoleEvents().events.push_back(
        standin::Event{bManualReset != FALSE, bInitialState != FALSE, 0});
    return &consoleEvents().events.back();
}

BOOL SetEvent(HANDLE hEvent) {
    standin::ConsoleEvents& c = consoleEvents();
    std::unique_lock<std::mutex> lock(c.mutex);
    if (hEvent == nullptr) {
        return FALSE;
    }
    standin::Event& event = *static_cast<standin::Event*>(hEvent);
    event.signalled = true;
    if (event.waiters > 0) {
        // The handler that wakes takes the turn until it returns or ends
        // the process.
        c.handlerHasTurn = true;
        c.changed.notify_all();
        standin::WaitForTurnBack(lock, "SetEvent woke it");
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    standin::ConsoleEvents& c = consoleEvents();
    std::unique_lock<std::mutex> lock(c.mutex);
    if (hHandle == nullptr) {
        return WAIT_FAILED;
    }
    standin::Event& event = *static_cast<standin::Event*>(hHandle);
    if (!event.signalled) {
        // The main thread goes on while this one waits.
        ++event.waiters;
        c.handlerHasTurn = false;
        c.changed.notify_all();
        c.changed.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                           [&] { return event.signalled; });
        --event.waiters;
        c.handlerHasTurn = true;
    }
    if (!event.signalled) {
        return WAIT_TIMEOUT;
    }
    if (!event.manualReset) {
        event.signalled = false;
    }
    return WAIT_OBJECT_0;
}

HANDLE GetCurrentProcess() {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    if (hProcess != GetCurrentProcess()) {
        return FALSE; // no other process here
    }
    standin::EndProcess(uExitCode);
}

void ExitProcess(UINT uExitCode) {
    standin::EndProcess(uExitCode);
}
