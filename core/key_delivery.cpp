#include "key_delivery.h"

#include "converter_platform.h"
#include "messages.h"

namespace spintap {
namespace {

struct Delivery {
    bool lookedThisCycle;
    bool judged;       // judgedWindow has been judged at least once
    HWND judgedWindow; // the window in front when last looked at
    ForegroundWindow foreground;
    bool refusing;       // the last event was refused
    HWND reportedWindow; // the window the player was last told about
};

Delivery delivery;

// One call that costs next to nothing; the judgement, which opens the
// window's process, only when the window has changed.
void LookAtForegroundWindow() {
    if (delivery.lookedThisCycle) {
        return;
    }
    delivery.lookedThisCycle = true;
    const HWND window = GetForegroundWindow();
    if (delivery.judged && window == delivery.judgedWindow) {
        return;
    }
    delivery.judged = true;
    delivery.judgedWindow = window;
    JudgeForegroundWindow(window, delivery.foreground);
}

void ReportRefused() {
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

void ResetKeyDelivery() {
    delivery = Delivery{};
}

void NewPollingCycle() {
    delivery.lookedThisCycle = false;
}

bool ForegroundRefusesKeys() {
    LookAtForegroundWindow();
    return delivery.foreground.higherIntegrity;
}

bool DeliverKeyEvent(int vk, KeyDirection direction) {
    const bool refusedByWindow = ForegroundRefusesKeys();
    const bool accepted = SendKeyEvent(vk, direction) && !refusedByWindow;
    if (!accepted) {
        ReportRefused();
    } else if (delivery.refusing) {
        delivery.refusing = false;
        printf("%s", kKeysAcceptedAgain);
    }
    return accepted;
}

} // namespace spintap
