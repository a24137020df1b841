// Logs every key event that reaches the system's keyboard input, as a
// low-level keyboard hook sees it. Started in the same Wine prefix before the
// program under test, it writes "ready" once the hook is in place.
//
//   key_observer.exe LOG
//
// Log, one record a line, QPC a QueryPerformanceCounter stamp taken in the
// hook (SendInput returns only after the hook has run, so the stamp lies
// within the sender's call):
//   ready QPC
//   key QPC VK SCAN FLAGS EXTRA      FLAGS as the hook gets them: 0x10
//                                    injected, 0x01 extended, 0x80 key up
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace {

HANDLE logFile = INVALID_HANDLE_VALUE;

void Write(const char* line, int length) {
    if (length <= 0) {
        return;
    }
    DWORD written = 0;
    WriteFile(logFile, line, static_cast<DWORD>(length), &written, nullptr);
}

long long Now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

LRESULT CALLBACK OnKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        char line[160];
        const int length =
            snprintf(line, sizeof line, "key %lld %lu %lu 0x%02lx 0x%lx\n", Now(), key->vkCode,
                     key->scanCode, key->flags, static_cast<unsigned long>(key->dwExtraInfo));
        Write(line, length);
    }
    return CallNextHookEx(nullptr, code, message, data);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: key_observer LOG\n");
        return 2;
    }
    logFile = CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (logFile == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "key_observer: cannot write %s\n", argv[1]);
        return 1;
    }
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, OnKey, GetModuleHandleW(nullptr), 0);
    if (hook == nullptr) {
        fprintf(stderr, "key_observer: SetWindowsHookExW failed (%lu)\n", GetLastError());
        return 1;
    }
    // A message queue before "ready", so that no event waits on its creation.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    char line[64];
    Write(line, snprintf(line, sizeof line, "ready %lld\n", Now()));
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    UnhookWindowsHookEx(hook);
    return 0;
}
