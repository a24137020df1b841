// Keeps the 1 ms timer resolution of the polling loop true while the console
// is hidden.
//
// From Windows 11 on, the system may ignore timeBeginPeriod for a process
// none of whose windows can be seen or heard, which is the converter's usual
// state behind a full-screen game: every 1 ms sleep would then last a
// default tick of ~15.6 ms, and every delay with it. SetProcessInformation
// with ProcessPowerThrottling opts the process out of that. It is looked up
// at run time so that the program still starts on systems without it
// (before Windows 8); older systems that have it refuse the setting, which
// is harmless.
#include "converter_platform.h"

namespace spintap {
namespace {

using SetProcessInformationFunction = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID,
                                                    DWORD);

} // namespace

void KeepTimerResolutionWhenHidden() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) {
        return;
    }
    // Through void (*)(), the one function type a cast may go through
    // without a cast-function-type warning.
    const auto setProcessInformation = reinterpret_cast<SetProcessInformationFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel32, "SetProcessInformation")));
    if (setProcessInformation == nullptr) {
        return;
    }
    PROCESS_POWER_THROTTLING_STATE state{};
    state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    // The mask names the mechanism taken in hand; a clear state bit turns it
    // off: timer resolution requests are always honoured.
    state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    state.StateMask = 0;
    // Refused on systems that predate the setting; nothing to do then.
    setProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

} // namespace spintap
