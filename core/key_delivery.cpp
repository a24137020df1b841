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
    // The window in front when last looked at, and what it was judged to be.
    // At start none, which tells nothing, as JudgeForegroundWindow judges it.
    HWND judgedWindow;
    ForegroundWindow foreground;
    bool refusing;       // the last event was refused
    HWND reportedWindow; // the window the player was last told about
};

Delivery delivery;

// One call that costs next to nothing; the judgement, which opens the
// window's process, only when the window has changed.
void LookAtForegroundWindow() {
    delivery.lookedThisCycle = true;
    const HWND window = GetForegroundWindow();
    if (window == delivery.judgedWindow) {
        return;
    }
    delivery.judgedWindow = window;
    JudgeForegroundWindow(window, delivery.foreground);
}

// Tells the player, once per refusing window, and once when events get
// through again.
void ReportDelivery(bool accepted) {
    if (accepted) {
        delivery.refusing = false;
        printf("%s", kKeysAcceptedAgain);
        return;
    }
    if (delivery.refusing && delivery.reportedWindow == delivery.judgedWindow) {
        return; // told already
    }
    delivery.refusing = true;
    delivery.reportedWindow = delivery.judgedWindow;
    if (delivery.foreground.program[0] != '\0') {
        printf(kKeysRefusedBy, delivery.foreground.program);
    } else {
        printf("%s", kKeysRefused);
    }
    printf("%s", kRefusedAdvice);
}

} // namespace

void ResetKeyEventRecord() {
    std::memset(&keyEvent, 0, sizeof keyEvent);
}

void PrepareKeyEventRecord() {
    keyEvent.type = INPUT_KEYBOARD;
    keyEvent.ki.time = 0;
}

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
    delivery = Delivery{};
}

void NewPollingCycle() {
    delivery.lookedThisCycle = false;
}

bool ForegroundRefusesKeys() {
    if (!delivery.lookedThisCycle) {
        LookAtForegroundWindow();
    }
    return delivery.foreground.higherIntegrity;
}

bool DeliverKeyEvent(int vk, KeyDirection direction) {
    const bool refusedByWindow = ForegroundRefusesKeys();
    const bool accepted = SendKeyEvent(vk, direction) && !refusedByWindow;
    if (!accepted || delivery.refusing) {
        ReportDelivery(accepted);
    }
    return accepted;
}

} // namespace spintap
