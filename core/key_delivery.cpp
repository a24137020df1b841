#include "key_delivery.h"

#include "converter_platform.h"
#include "messages.h"
#include "platform.h"

#include <cstring>

namespace spintap {
namespace {

// The one record every event of the run goes out in.
INPUT keyEvent;

struct Delivery {
    bool lookedThisCycle;
    // The window in front when last looked at, and whether it was judged
    // higher. At start none, which is never higher, as JudgeForegroundWindow
    // judges it.
    HWND window;
    bool higher;
    // The player was told that events stop getting through, at this window,
    // and not yet that they get through again.
    bool told;
    HWND toldWindow;
};

Delivery delivery;

// One call that costs next to nothing; the judgement, which opens the
// window's process, only when the window has changed.
void LookAtForegroundWindow() {
    delivery.lookedThisCycle = true;
    const HWND window = GetForegroundWindow();
    if (window == delivery.window) {
        return;
    }
    delivery.window = window;
    delivery.higher = JudgeForegroundWindow(window);
}

// The two lines for a window that starts refusing: named, with the advice,
// where it is judged higher; the first line alone where only SendInput's
// result tells of the refusal. The program's file name is read here, the
// one place that needs it.
void TellRefused() {
    if (delivery.told && delivery.toldWindow == delivery.window) {
        return; // told already, and nothing got through since
    }
    delivery.told = true;
    delivery.toldWindow = delivery.window;
    if (!delivery.higher) {
        printf("%s", kKeysRefused);
        return;
    }
    char program[kProgramNameSize];
    ReadWindowProgram(delivery.window, program);
    if (program[0] != '\0') {
        printf(kKeysRefusedBy, program);
    } else {
        printf("%s", kKeysRefused);
    }
    printf("%s", kRefusedAdvice);
}

} // namespace

bool SendKeyEvent(int vk, KeyDirection direction) {
    keyEvent.ki.wVk = static_cast<WORD>(vk);
    keyEvent.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    // Enter alone goes out as an extended key, which Windows takes for the
    // keypad's Enter; the test is on the code, not on a list of extended keys.
    DWORD flags = vk == VK_RETURN ? KEYEVENTF_EXTENDEDKEY : 0;
    if (direction == KeyDirection::Release) {
        flags |= KEYEVENTF_KEYUP;
    }
    keyEvent.ki.dwFlags = flags;
    keyEvent.ki.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    return SendInput(1, &keyEvent, sizeof(INPUT)) == 1;
}

void ResetKeyDelivery() {
    // All zero but the type: a time of 0 lets the system stamp each event.
    std::memset(&keyEvent, 0, sizeof keyEvent);
    keyEvent.type = INPUT_KEYBOARD;
    delivery = Delivery{};
}

void NewPollingCycle() {
    delivery.lookedThisCycle = false;
}

bool LastLookTakesKeys() {
    return delivery.window != nullptr && !delivery.higher;
}

void LookOncePerCycle() {
    if (!delivery.lookedThisCycle) {
        LookAtForegroundWindow();
    }
}

bool SendKeyEventAndLook(int vk, KeyDirection direction) {
    const bool inserted = SendKeyEvent(vk, direction);
    LookOncePerCycle();
    if (delivery.window == nullptr) {
        return false; // maybe dropped; nothing is told
    }
    if (!inserted || delivery.higher) {
        TellRefused();
        return false;
    }
    if (delivery.told) {
        delivery.told = false;
        printf("%s", kKeysAcceptedAgain);
    }
    return true;
}

} // namespace spintap
