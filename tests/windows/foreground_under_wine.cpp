// The converter's judgement of the window in front, with the real binding
// against the real system: the window in front, a window of this program's
// own (message-only, which needs no display; before and after it is brought
// to the front), the desktop window and the console window. Prints what each gave. Under Wine every
// process runs at the same integrity level, so no window may be judged higher; this program's own
// window must be judged by this program's file name. Prints a closing "N passed, N failed"; the
// exit status is 1 on a failure.
#include "converter_platform.h"

#include <cstring>

namespace {

int passed;
int failed;

void Judge(const char* what, HWND window, const char* program) {
    const bool higher = spintap::JudgeForegroundWindow(window);
    char read[spintap::kProgramNameSize];
    spintap::ReadWindowProgram(window, read);
    const bool ok = !higher && (program == nullptr || std::strcmp(read, program) == 0);
    std::printf("%s %-24s window %p: program \"%s\", higher integrity %d%s%s%s\n",
                ok ? "ok  " : "FAIL", what, static_cast<void*>(window), read, higher,
                program != nullptr ? " (expected \"" : "", program != nullptr ? program : "",
                program != nullptr ? "\")" : "");
    (ok ? passed : failed) += 1;
}

} // namespace

int main() {
    Judge("in front at the start", GetForegroundWindow(), nullptr);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"spintap-foreground-test";
    RegisterClassW(&windowClass);
    const HWND own =
        CreateWindowExW(0, windowClass.lpszClassName, L"spintap", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                        100, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (own == nullptr) {
        std::printf("FAIL could not make a window (error %lu)\n", GetLastError());
        ++failed;
    } else {
        Judge("this program's window", own, "foreground_under_wine.exe");
        ShowWindow(own, SW_SHOW);
        SetForegroundWindow(own);
        Judge("in front after showing it", GetForegroundWindow(), nullptr);
        DestroyWindow(own);
    }
    Judge("the desktop window", GetDesktopWindow(), nullptr);
    Judge("the console window", GetConsoleWindow(), nullptr);
    Judge("no window", nullptr, "");

    std::printf("Windows binding, real system: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
